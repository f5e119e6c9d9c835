// The performance monitor panel: nine live lines (platform and target, CPU, GPU, power, battery,
// thermal, draw calls, frame timing, a note) redrawn only when the shared telemetry has a new sample,
// a pin button that places one copy over the game ("PinnedMonitoringOverlay" under the framework
// canvas, surviving scene loads until its unpin button), and a timed recording with its summary.
// It sits in the admin panel's monitor tab and in the pinned copy; every object of its template is
// optional.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/admin/DevelopmentMonitoringPanelPresenter.h"

namespace Engine {
class GameObject;
class InputField;
class Text;
}  // namespace Engine

namespace Quenor::Ostrel {

namespace AdminUi {
class AdminButton;
}

struct DevelopmentMonitoringRecordingResult {
    float DurationSeconds = 0;
    int SampleCount = 0;
    float AvgFps = 0, OnePercentLowFps = 0, AvgCpuFrameMs = 0, MaxCpuFrameMs = 0, AvgGpuFrameMs = 0, MaxGpuFrameMs = 0,
          AvgPowerWatts = 0, MaxPowerWatts = 0, AvgCpuTemp = 0, MaxCpuTemp = 0;
    std::int64_t AvgDrawCalls = 0, MaxDrawCalls = 0;
    float AvgCpuUtilization = 0, MaxCpuUtilization = 0;

    std::string FormatSummary() const;
    static void AppendDuration(std::string& sb, float seconds);
    static void AppendFps(std::string& sb, float fps);
    static void AppendMs(std::string& sb, float ms);
    static void AppendWatts(std::string& sb, float watts);
    static void AppendTemp(std::string& sb, float celsius);
};

// Running sums and maxima of a recording, plus one CPU frame time per sample for the 1% low.
// Times are the engine's unscaled seconds.
class DevelopmentMonitoringRecorder {
public:
    void StartRecording(float durationSeconds);
    void FeedSnapshot(const DevelopmentMonitoringTelemetrySnapshot& snapshot);
    void StopRecording();
    void FinishRecording();
    float ComputeOnePercentLowFps();

    bool IsRecording() const { return _isRecording; }
    bool HasResult() const { return _hasResult; }
    const DevelopmentMonitoringRecordingResult& LastResult() const { return _lastResult; }
    float RemainingSeconds() const;

private:
    bool _isRecording = false;
    float _startTime = 0, _duration = 0;
    int _sampleCount = 0;
    float _maxCpuFrameMs = 0, _maxGpuFrameMs = 0, _maxPowerWatts = 0, _maxCpuTemp = 0;
    std::int64_t _maxDrawCalls = 0;
    float _maxCpuUtilization = 0;
    double _totalCpuFrameMs = 0, _totalGpuFrameMs = 0, _totalPowerWatts = 0, _totalCpuTemp = 0;
    std::int64_t _totalDrawCalls = 0;
    double _totalCpuUtilization = 0;
    std::vector<float> _frameTimes;
    DevelopmentMonitoringRecordingResult _lastResult;
    bool _hasResult = false;
};

class IDevelopmentMonitoringPanelView {
public:
    virtual ~IDevelopmentMonitoringPanelView() = default;
    virtual void Render(const DevelopmentMonitoringPanelRenderState& state) = 0;
};

class DevelopmentMonitoringPanel : public Engine::Component, public IDevelopmentMonitoringPanelView {
public:
    static constexpr const char* PINNED_TEMPLATE = "DevelopmentMonitoringPanelPinned";
    static constexpr const char* PINNED_NAME = "PinnedMonitoringOverlay";

    Engine::Text *_platformText = nullptr, *_cpuText = nullptr, *_gpuText = nullptr, *_powerText = nullptr,
                 *_batteryText = nullptr, *_thermalText = nullptr, *_drawCallsText = nullptr, *_frameText = nullptr,
                 *_noteText = nullptr;
    AdminUi::AdminButton *_pinButton = nullptr, *_unpinButton = nullptr, *_recordButton = nullptr,
                         *_viewRecordingButton = nullptr, *_closeRecordingButton = nullptr;
    Engine::Text* _recordButtonLabel = nullptr;
    Engine::InputField* _durationInput = nullptr;
    Engine::GameObject *_mainContent = nullptr, *_recordingDetailPanel = nullptr;
    Engine::Text* _recordingDetailText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void RefreshMetrics();
    void Render(const DevelopmentMonitoringPanelRenderState& state) override;
    static void SetTextIfChanged(Engine::Text* textComponent, const std::string& nextText);

    void OnPinButtonClick();
    void OnUnpinButtonClick();
    void OnRecordButtonClick();
    void OnViewRecordingClick();
    void OnCloseRecordingClick();
    void OnRecordingFinished();
    void UpdateRecordButtonLabel();

    const DevelopmentMonitoringRecorder& Recorder() const { return *_recorder; }
    // The pinned copy's panel, or null.
    static DevelopmentMonitoringPanel* PinnedOverlay() { return _PinnedOverlay; }

private:
    static void SetInteractable(AdminUi::AdminButton* button, bool interactable);
    std::unique_ptr<DevelopmentMonitoringPanelPresenter> _presenter;
    std::unique_ptr<DevelopmentMonitoringRecorder> _recorder;
    int _lastRenderedVersion = -1;
    bool _acquired = false;
    static DevelopmentMonitoringPanel* _PinnedOverlay;
};

LEXORA_DECLARE_TYPE(Quenor::Ostrel::DevelopmentMonitoringPanel);

}  // namespace Quenor::Ostrel
