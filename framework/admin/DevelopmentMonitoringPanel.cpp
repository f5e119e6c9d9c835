/*
 * Shows live performance metrics and records timed runs of them. Each Update() takes the frame
 * timings, feeds an immediate snapshot to the recorder while a run is on, and then redraws the
 * metric texts if the coordinator has a newer version. The recorder keeps maxima, sums and the
 * list of frame times, and FinishRecording() turns these into the result that FormatSummary()
 * prints. An enabled panel holds one consumer claim on the telemetry coordinator. All panels share
 * the pointer to the pinned overlay, so a second pin click raises the existing copy.
 */
#include "framework/admin/DevelopmentMonitoringPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminUi.h"
#include "framework/core/UIElements.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {
// Unscaled time keeps a recording at its real length when the game is paused or slowed through the
// time scale.
float RecorderNow() { return Engine::Time::UnscaledSeconds(); }
void AppendWhole(std::string& b, std::int64_t v) { b += std::to_string(v); }
}  // namespace

// --- Result ---

void DevelopmentMonitoringRecordingResult::AppendDuration(std::string& sb, float seconds) {
    // From a minute up the text has minutes and whole seconds, so 95.2 becomes "1m 35s"; shorter
    // times keep a tenth.
    if (seconds >= 60) {
        AppendWhole(sb, static_cast<std::int64_t>(std::floor(seconds / 60)));
        sb += "m ";
        AppendWhole(sb, RoundHalfEven(std::fmod(seconds, 60.0f)));
    } else {
        // Tenths in the general number form: 5.0 prints as 5, 12.3 as 12.3.
        const std::int64_t tenths = RoundHalfEven(static_cast<double>(seconds) * 10.0);
        // The sign is written separately because the whole part can be zero: -0.3 gives -3 tenths,
        // and dividing by 10 alone would lose the minus.
        if (tenths < 0) sb += '-';
        const std::int64_t magnitude = std::llabs(tenths);
        AppendWhole(sb, magnitude / 10);
        if (magnitude % 10 != 0) {
            sb += '.';
            AppendWhole(sb, magnitude % 10);
        }
    }
    sb += 's';
}

void DevelopmentMonitoringRecordingResult::AppendFps(std::string& sb, float fps) {
    // Rounds to whole tenths first and then splits the integer, so the decimal is always printed:
    // 60 gives 600 and "60.0". Milliseconds and temperatures go through here too.
    const std::int64_t r = RoundHalfEven(static_cast<double>(fps) * 10.0);
    AppendWhole(sb, r / 10);
    sb += '.';
    AppendWhole(sb, r % 10);
}

void DevelopmentMonitoringRecordingResult::AppendMs(std::string& sb, float ms) {
    AppendFps(sb, ms);
    sb += " ms";
}

void DevelopmentMonitoringRecordingResult::AppendWatts(std::string& sb, float watts) {
    const std::int64_t r = RoundHalfEven(static_cast<double>(watts) * 100.0);
    AppendWhole(sb, r / 100);
    sb += '.';
    // Hundredths below 10 need a leading zero: 3.05 gives 305, and without the padding it would
    // read "3.5 W".
    if (r % 100 < 10) sb += '0';
    AppendWhole(sb, r % 100);
    sb += " W";
}

void DevelopmentMonitoringRecordingResult::AppendTemp(std::string& sb, float celsius) {
    AppendFps(sb, celsius);
    sb += " C";
}

std::string DevelopmentMonitoringRecordingResult::FormatSummary() const {
    // The buffer comes from a cache and must be handed back through GetStringAndRelease(), which
    // also supplies the returned text.
    std::string sb = StringBuilderCache::Acquire(512);
    sb += "Recording: ";
    AppendDuration(sb, DurationSeconds);
    sb += " | ";
    AppendWhole(sb, SampleCount);
    sb += " samples\n";
    sb += "FPS:        avg ";
    AppendFps(sb, AvgFps);
    sb += "  1% low ";
    AppendFps(sb, OnePercentLowFps);
    sb += "\nCPU frame:  avg ";
    AppendMs(sb, AvgCpuFrameMs);
    sb += "  max ";
    AppendMs(sb, MaxCpuFrameMs);
    sb += "\nGPU frame:  avg ";
    AppendMs(sb, AvgGpuFrameMs);
    sb += "  max ";
    AppendMs(sb, MaxGpuFrameMs);
    sb += '\n';
    // Maxima start at zero, so this and the following rows appear only if some sample reported a
    // value above zero. A metric the device does not deliver leaves its row out rather than
    // showing zeros.
    if (MaxCpuUtilization > 0) {
        sb += "CPU util:   avg ";
        AppendWhole(sb, RoundHalfEven(AvgCpuUtilization));
        sb += "%  max ";
        AppendWhole(sb, RoundHalfEven(MaxCpuUtilization));
        sb += "%\n";
    }
    if (MaxDrawCalls > 0) {
        sb += "Draw calls: avg ";
        AppendWhole(sb, AvgDrawCalls);
        sb += "  max ";
        AppendWhole(sb, MaxDrawCalls);
        sb += '\n';
    }
    if (MaxPowerWatts > 0) {
        sb += "Power:      avg ";
        AppendWatts(sb, AvgPowerWatts);
        sb += "  max ";
        AppendWatts(sb, MaxPowerWatts);
        sb += '\n';
    }
    if (MaxCpuTemp > 0) {
        sb += "Temp:       avg ";
        AppendTemp(sb, AvgCpuTemp);
        sb += "  max ";
        AppendTemp(sb, MaxCpuTemp);
    }
    return StringBuilderCache::GetStringAndRelease(sb);
}

// --- Recorder ---

void DevelopmentMonitoringRecorder::StartRecording(float durationSeconds) {
    // Starts a run from clean tallies, even if another is still on. The previous result stays in
    // _lastResult until this run finishes and overwrites it.
    _isRecording = true;
    _duration = durationSeconds;
    _startTime = RecorderNow();
    _sampleCount = 0;
    _maxCpuFrameMs = _maxGpuFrameMs = _maxPowerWatts = _maxCpuTemp = _maxCpuUtilization = 0;
    _maxDrawCalls = _totalDrawCalls = 0;
    _totalCpuFrameMs = _totalGpuFrameMs = _totalPowerWatts = _totalCpuTemp = _totalCpuUtilization = 0;
    _frameTimes.clear();
}

float DevelopmentMonitoringRecorder::RemainingSeconds() const {
    // The clamp covers the time between the end of the duration and the next FeedSnapshot(), which
    // is what really ends the run.
    return _isRecording ? std::max(0.0f, _duration - (RecorderNow() - _startTime)) : 0.0f;
}

void DevelopmentMonitoringRecorder::FeedSnapshot(const DevelopmentMonitoringTelemetrySnapshot& s) {
    if (!_isRecording) return;
    // A snapshot that arrives at or after the end finishes the run and is not counted itself. The
    // recorder has no timer of its own, so a run ends by time only while snapshots keep coming.
    if (RecorderNow() - _startTime >= _duration) {
        FinishRecording();
        return;
    }
    ++_sampleCount;
    // The single frame times are kept because the 1% low needs the slowest ones; for the other
    // figures a maximum and a sum are enough.
    _frameTimes.push_back(s.CpuFrameMs);
    _maxCpuFrameMs = std::max(_maxCpuFrameMs, s.CpuFrameMs);
    _maxGpuFrameMs = std::max(_maxGpuFrameMs, s.GpuFrameMs);
    if (s.HasDrawCalls) {
        _maxDrawCalls = std::max(_maxDrawCalls, s.DrawCalls);
        _totalDrawCalls += s.DrawCalls;
    }
    if (s.HasCpuUtilization) {
        _maxCpuUtilization = std::max(_maxCpuUtilization, s.CpuUtilizationPercent);
        _totalCpuUtilization += s.CpuUtilizationPercent;
    }
    _maxPowerWatts = std::max(_maxPowerWatts, s.Environment.Power.Watts);
    _maxCpuTemp = std::max(_maxCpuTemp, s.Environment.Thermal.CpuTemperatureCelsius);
    _totalCpuFrameMs += s.CpuFrameMs;
    _totalGpuFrameMs += s.GpuFrameMs;
    _totalPowerWatts += s.Environment.Power.Watts;
    _totalCpuTemp += s.Environment.Thermal.CpuTemperatureCelsius;
}

void DevelopmentMonitoringRecorder::StopRecording() {
    if (_isRecording) FinishRecording();
}

// Averages the slowest one percent of frames, rounded up and at least one, and converts the mean
// to frames per second. With 250 samples, ceil(2.5) takes the 3 longest times; a mean of 40 ms
// gives 25 FPS. Fewer than two samples give 0. The list is sorted in place, so its time order is
// lost.
float DevelopmentMonitoringRecorder::ComputeOnePercentLowFps() {
    if (_frameTimes.size() < 2) return 0;
    std::sort(_frameTimes.begin(), _frameTimes.end());
    const std::size_t count = _frameTimes.size();
    const auto k = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(static_cast<double>(count) * 0.01)));
    double sum = 0;
    for (std::size_t i = count - k; i < count; ++i) sum += _frameTimes[i];
    const double mean = sum / static_cast<double>(k);
    return mean > 0 ? static_cast<float>(1000.0 / mean) : 0.0f;
}

void DevelopmentMonitoringRecorder::FinishRecording() {
    _isRecording = false;
    // The measured time is used, not the requested one, as a run may be stopped early or end a
    // little late.
    const float elapsed = RecorderNow() - _startTime;
    DevelopmentMonitoringRecordingResult& r = _lastResult;
    r.OnePercentLowFps = ComputeOnePercentLowFps();   // first: it sorts the list
    r.DurationSeconds = elapsed;
    r.SampleCount = _sampleCount;
    // Samples per second of real time: 600 samples in 10 seconds give 60. The lower bound prevents
    // a division by zero when a run is stopped at once.
    r.AvgFps = static_cast<float>(_sampleCount) / std::max(elapsed, 0.001f);
    // A run without samples divides its zero sums by 1, so the averages come out as 0.
    const int n = std::max(1, _sampleCount);
    r.AvgCpuFrameMs = static_cast<float>(_totalCpuFrameMs / n);
    r.AvgGpuFrameMs = static_cast<float>(_totalGpuFrameMs / n);
    r.AvgPowerWatts = static_cast<float>(_totalPowerWatts / n);
    r.AvgCpuTemp = static_cast<float>(_totalCpuTemp / n);
    r.AvgCpuUtilization = static_cast<float>(_totalCpuUtilization / n);
    r.AvgDrawCalls = _totalDrawCalls / n;
    r.MaxCpuFrameMs = _maxCpuFrameMs;
    r.MaxGpuFrameMs = _maxGpuFrameMs;
    r.MaxPowerWatts = _maxPowerWatts;
    r.MaxCpuTemp = _maxCpuTemp;
    r.MaxDrawCalls = _maxDrawCalls;
    r.MaxCpuUtilization = _maxCpuUtilization;
    // Set after all fields are filled; from then on the panel allows the summary to be opened.
    _hasResult = true;
    _frameTimes.clear();
}

// --- Panel ---

DevelopmentMonitoringPanel* DevelopmentMonitoringPanel::_PinnedOverlay = nullptr;

// Changes the behaviour and the look together: a disabled button gets a mostly transparent
// background and dim text. A null button is ignored, so callers need not check for controls the
// layout lacks.
void DevelopmentMonitoringPanel::SetInteractable(AdminUi::AdminButton* button, bool interactable) {
    if (!button) return;
    button->SetEnabled(interactable);
    const Engine::Color grey = AdminUi::ButtonGrey();
    if (button->image) button->image->SetColor(interactable ? grey : Engine::Color(grey.r, grey.g, grey.b, 0.3f));
    if (button->label) button->label->SetColor(interactable ? AdminUi::Ink() : AdminUi::DimInk());
}

void DevelopmentMonitoringPanel::Awake() {
    // Update() and the record handlers use the recorder and the presenter without null checks, so
    // both must exist before those run.
    _presenter = std::make_unique<DevelopmentMonitoringPanelPresenter>();
    _recorder = std::make_unique<DevelopmentMonitoringRecorder>();
    // Ties a button to a member function and skips buttons that are not set, which lets layouts
    // with fewer controls share this class.
    auto bind = [this](AdminUi::AdminButton* button, void (DevelopmentMonitoringPanel::*handler)()) {
        if (button) button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(_pinButton, &DevelopmentMonitoringPanel::OnPinButtonClick);
    bind(_unpinButton, &DevelopmentMonitoringPanel::OnUnpinButtonClick);
    bind(_recordButton, &DevelopmentMonitoringPanel::OnRecordButtonClick);
    bind(_viewRecordingButton, &DevelopmentMonitoringPanel::OnViewRecordingClick);
    bind(_closeRecordingButton, &DevelopmentMonitoringPanel::OnCloseRecordingClick);
    SetInteractable(_viewRecordingButton, false);
    if (_durationInput) {
        _durationInput->contentType = Engine::InputField::ContentType::DecimalNumber;
        // Fills in the same 30 seconds that OnRecordButtonClick() falls back to, and leaves a
        // duration already in the field alone.
        if (_durationInput->GetText().empty()) _durationInput->SetTextWithoutNotify("30");
    }
    if (_recordingDetailPanel) _recordingDetailPanel->SetActive(false);
}

void DevelopmentMonitoringPanel::OnEnable() {
    // -1 marks that nothing has been rendered yet, so the texts are filled in on enabling even if
    // the telemetry has not moved on since the panel was last shown.
    _lastRenderedVersion = -1;
    // The flag pairs each claim with one release in OnDisable(), so a repeated enable or disable
    // call cannot unbalance the coordinator's consumers.
    if (!_acquired) DevelopmentMonitoringTelemetryCoordinator::AcquireConsumer();
    _acquired = true;
    RefreshMetrics();
}

void DevelopmentMonitoringPanel::OnDisable() {
    if (_acquired) DevelopmentMonitoringTelemetryCoordinator::ReleaseConsumer();
    _acquired = false;
    _lastRenderedVersion = -1;
}

void DevelopmentMonitoringPanel::OnDestroy() {
    // The shared pointer does not own the overlay; left set, it would make the next pin click use
    // a destroyed panel.
    if (_PinnedOverlay == this) _PinnedOverlay = nullptr;
}

void DevelopmentMonitoringPanel::Update() {
    // Runs before the immediate snapshot below is requested for the recorder, and on every frame,
    // whether or not a recording is on.
    DevelopmentMonitoringTelemetryCoordinator::CaptureFrameTimingsForCurrentFrame();
    if (_recorder->IsRecording()) {
        _recorder->FeedSnapshot(DevelopmentMonitoringTelemetryCoordinator::CaptureImmediateSnapshot());
        UpdateRecordButtonLabel();
        // FeedSnapshot() may have ended the run through its time limit. Asking again is how the
        // panel notices, since the recorder sends no notification.
        if (!_recorder->IsRecording()) OnRecordingFinished();
    }
    RefreshMetrics();
}

void DevelopmentMonitoringPanel::RefreshMetrics() {
    int version = 0;
    const DevelopmentMonitoringTelemetrySnapshot snapshot = DevelopmentMonitoringTelemetryCoordinator::GetLatestSnapshot(version);
    // Update() comes here every frame; an unchanged version means the texts are already up to
    // date, so formatting them is skipped.
    if (version == _lastRenderedVersion) return;
    _lastRenderedVersion = version;
    Render(_presenter->CreateRenderState(snapshot));
}

void DevelopmentMonitoringPanel::Render(const DevelopmentMonitoringPanelRenderState& state) {
    SetTextIfChanged(_platformText, state.PlatformText);
    SetTextIfChanged(_cpuText, state.CpuText);
    SetTextIfChanged(_gpuText, state.GpuText);
    SetTextIfChanged(_powerText, state.PowerText);
    SetTextIfChanged(_batteryText, state.BatteryText);
    SetTextIfChanged(_thermalText, state.ThermalText);
    SetTextIfChanged(_drawCallsText, state.DrawCallsText);
    SetTextIfChanged(_frameText, state.FrameText);
    SetTextIfChanged(_noteText, state.NoteText);
}

void DevelopmentMonitoringPanel::SetTextIfChanged(Engine::Text* textComponent, const std::string& nextText) {
    // Comparing first spares the text component an update when the wording is the same, and a
    // missing text field is passed over.
    if (textComponent && textComponent->GetText() != nextText) textComponent->SetText(nextText);
}

void DevelopmentMonitoringPanel::OnRecordButtonClick() {
    // The same button starts and stops. A manual stop finishes the recorder directly, so the
    // panel's follow-up has to be called here rather than left to Update().
    if (_recorder->IsRecording()) {
        _recorder->FinishRecording();
        OnRecordingFinished();
        return;
    }
    float duration = 30;
    if (_durationInput) {
        std::string text = _durationInput->GetText();
        std::replace(text.begin(), text.end(), ',', '.');   // either decimal separator
        char* end = nullptr;
        const float parsed = std::strtof(text.c_str(), &end);
        // The whole text must be a finite number above zero: "12,5" gives 12.5 seconds, while
        // "10s", "0" and an empty field leave the default of 30.
        if (!text.empty() && end && *end == '\0' && std::isfinite(parsed) && parsed > 0) duration = parsed;
    }
    _recorder->StartRecording(duration);
    // The field stays locked during the run and is opened again in OnRecordingFinished(). The view
    // button is disabled as well, until the new result is there.
    if (_durationInput) _durationInput->SetEnabled(false);
    SetInteractable(_viewRecordingButton, false);
    UpdateRecordButtonLabel();
}

void DevelopmentMonitoringPanel::OnRecordingFinished() {
    if (_durationInput) _durationInput->SetEnabled(true);
    UpdateRecordButtonLabel();
    if (_recorder->HasResult()) SetInteractable(_viewRecordingButton, true);
}

void DevelopmentMonitoringPanel::UpdateRecordButtonLabel() {
    if (!_recordButtonLabel) return;
    std::string label = "RECORD";
    // Rounding up means 29.2 seconds left reads "STOP (30s)", and 0 appears only once no time
    // remains.
    if (_recorder->IsRecording())
        label = "STOP (" + std::to_string(static_cast<long long>(std::ceil(_recorder->RemainingSeconds()))) + "s)";
    SetTextIfChanged(_recordButtonLabel, label);
}

void DevelopmentMonitoringPanel::OnViewRecordingClick() {
    if (!_recorder->HasResult()) return;
    // The summary is formatted at the click, from the latest finished run, before the detail panel
    // takes the place of the main content.
    if (_recordingDetailText) _recordingDetailText->SetText(_recorder->LastResult().FormatSummary());
    if (_mainContent) _mainContent->SetActive(false);
    if (_recordingDetailPanel) _recordingDetailPanel->SetActive(true);
}

void DevelopmentMonitoringPanel::OnCloseRecordingClick() {
    if (_recordingDetailPanel) _recordingDetailPanel->SetActive(false);
    if (_mainContent) _mainContent->SetActive(true);
}

void DevelopmentMonitoringPanel::OnPinButtonClick() {
    // With an overlay already pinned, it is brought to the front and switched on again instead of
    // making another copy.
    if (_PinnedOverlay) {
        Engine::GameObject* pinned = _PinnedOverlay->GameObject();
        pinned->SetAsLastSibling();
        pinned->SetActive(true);
        return;
    }
    if (!Engine::Templates::Exists(PINNED_TEMPLATE)) return;
    Engine::GameObject* copy = Engine::Templates::Instantiate(PINNED_TEMPLATE, UIElements::CanvasTransform());
    if (!copy) return;
    copy->SetName(PINNED_NAME);
    auto* panel = copy->GetComponent<DevelopmentMonitoringPanel>();
    // The template may come without the component, in which case it is added to the copy.
    if (!panel) panel = copy->AddComponent<DevelopmentMonitoringPanel>();
    // Remembered only once the copy has its component, because the branch above reaches the game
    // object through this pointer.
    _PinnedOverlay = panel;
    copy->SetAsLastSibling();
}

void DevelopmentMonitoringPanel::OnUnpinButtonClick() {
    // Cleared ahead of the destroy call, so a pin click that comes next creates a fresh overlay
    // and does not depend on when OnDestroy() runs. A panel that is not the pinned one leaves the
    // pointer alone.
    if (_PinnedOverlay == this) _PinnedOverlay = nullptr;
    Engine::Destroy(GameObject());
}

}  // namespace Quenor::Ostrel

// Type descriptions of DevelopmentMonitoringPanel.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Quenor::Ostrel::DevelopmentMonitoringPanel, "Quenor.Ostrel.DevelopmentMonitoringPanel") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
}
}  // namespace Quenor::Ostrel
