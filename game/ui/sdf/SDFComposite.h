// Composite SDF shapes: a base primitive and up to seven more, each joined to what came before by
// union, difference or intersection (optionally smoothed), drawn as one quad with one material. The
// shader is generated per element structure and found by the structure's 128-bit hash.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/sdf/CornerData.h"
#include "game/ui/sdf/SDFCompositePerObjectDataUploader.h"
#include "game/ui/sdf/SDFPrimitive.h"
#include "game/ui/sdf/SDFRenderer.h"

enum class SDFSmoothMethod { None = 0, Circular = 1, Quadratic = 2 };
enum class SDFBlendOperation { Union = 0, Difference = 1, Intersect = 2 };

struct SDFBlendMethod {
    SDFSmoothMethod smoothMethod = SDFSmoothMethod::None;
    SDFBlendOperation blendOperation = SDFBlendOperation::Union;
    friend bool operator==(const SDFBlendMethod&, const SDFBlendMethod&) = default;
};

// A 128-bit hash (MD5); all zero is the invalid hash.
struct Hash128 {
    std::array<std::uint8_t, 16> bytes{};
    bool IsValid() const;
    std::string ToHex() const;
    friend bool operator==(const Hash128&, const Hash128&) = default;
};

// Builds a Hash128 over texts, each prefixed by its length so that the parts cannot run together.
class Hash128Builder {
public:
    void Append(const std::string& text);
    void Append(bool flag) { Append(std::string(flag ? "True" : "False")); }
    Hash128 Finish() const;

private:
    std::string _data;
};

struct CompositePrimitive {
    std::string PrimitiveName;
    bool IsOnion = false;
};

struct CompositeLayer {
    CompositePrimitive Primitive;
    SDFBlendMethod BlendMethod;
};

struct CompositeData {
    CompositePrimitive basePrimitive;
    std::vector<CompositeLayer> layers;
    Hash128 hash;
    bool IsValid() const { return hash.IsValid(); }
    friend bool operator==(const CompositeData& a, const CompositeData& b) { return a.hash == b.hash; }
};

struct SDFCompositeRenderingInfo {
    int shaderPropertyCount = 0;
    int shaderBucketCount = 0;
    Hash128 shaderVersion;
    unsigned requiredAdditionalShaderChannels = 0;   // Engine::AdditionalCanvasShaderChannels flags
};

class SDFCompositeShaderAsset {
public:
    const std::string& Shader() const { return _shader; }
    const std::shared_ptr<Engine::Material>& Material() const { return _material; }
    const CompositeData& GetCompositeData() const { return _compositeData; }
    const SDFCompositeRenderingInfo& RenderingInfo() const { return _renderingInfo; }
    void Set(std::string shader, std::shared_ptr<Engine::Material> material, CompositeData compositeData,
             SDFCompositeRenderingInfo renderingInfo);
    bool IsCompatible(const CompositeData& compositeData) const { return _compositeData.hash == compositeData.hash; }

private:
    std::string _shader;
    std::shared_ptr<Engine::Material> _material;
    CompositeData _compositeData;
    SDFCompositeRenderingInfo _renderingInfo;
};

class SDFCompositeRenderer;

class SDFCompositeElement : public Engine::Component {
public:
    static constexpr float MINIMUM_SMOOTHING_RADIUS = 0.001f;

    bool isOnion = false;
    float onionWidth = 0;
    SDFBlendMethod blendMethod;

    float OnionWidth() const { return isOnion ? onionWidth : 0; }
    const CornerData<float>& SmoothRadius() const { return smoothRadius; }
    void SetSmoothRadius(const CornerData<float>& r) { smoothRadius = r; Dirtied(); }
    SDFPrimitive* Primitive() const;
    // The nearest composite renderer on the object or above it, inactive ones included.
    SDFCompositeRenderer* CompositeRenderer() const;
    int Order() const { return _order; }
    void SetCompositeOrder(int order) { _order = order; }

    GameEvent OnTypeChanged;
    GameEvent OnDirty;
    void Dirtied() { OnDirty.Invoke(); }
    void TypeChanged() { OnTypeChanged.Invoke(); }

    // A world point in this element's sampling space (origin at its rectangle's centre).
    Engine::Vector2 TransformToLocalCoords(Engine::Vector3 worldPoint) const;
    float GetDistance(Engine::Vector3 worldPoint) const;
    // Appends the element's floats: the primitive's, the onion width, the smoothing radii.
    void UpdateShaderData(SDFCompositePerObjectDataUploader& uploader) const;

    void OnEnable() override { Dirtied(); }
    void OnDisable() override { Dirtied(); }

private:
    CornerData<float> smoothRadius{0.0f};
    int _order = 0;
};

class SDFCompositeUtility {
public:
    static constexpr int MAX_ELEMENTS = 8;

    static CompositeData GenerateCompositeData(const std::vector<SDFCompositeElement*>& elements);
    static CompositePrimitive GetCompositePrimitive(const SDFCompositeElement& element, Hash128Builder& hash);
    // Two to eight elements, each existing and with a primitive.
    static bool GetCompositeElementsAreValid(const std::vector<SDFCompositeElement*>& elements);
    static bool MatricesAreApproximate(const Engine::Matrix4x4& a, const Engine::Matrix4x4& b);
    static std::string GetPropertyBucketName(int i) { return "SDFPropertyBucket_" + std::to_string(i); }
    // The generated shader asset of this structure (made and registered on first request); null for
    // an invalid structure.
    static std::shared_ptr<SDFCompositeShaderAsset> FindCompositeShader(const CompositeData& compositeData);
    // How many floats the elements of this structure append.
    static int PropertyCount(const CompositeData& compositeData);
    static const char* OperationName(SDFBlendOperation op);
    static const char* SmoothingName(SDFSmoothMethod method);
};

namespace SDFCompositeShaderGenerator {
// Our GLSL for the structure; the asset names it "UI/SDFComposite/<hash>".
Engine::ShaderSource Generate(const CompositeData& compositeData);
}

class SDFCompositeRenderer : public SDFRenderer {
public:
    ~SDFCompositeRenderer() override;

    const CompositeData& GetCompositeData() const { return _compositeData; }
    const std::shared_ptr<SDFCompositeShaderAsset>& CompositeShader() const { return _compositeShader; }
    void SetCompositeShader(std::shared_ptr<SDFCompositeShaderAsset> asset);
    const std::shared_ptr<Engine::Material>& CompositeMaterial() const { return _compositeMaterial; }
    void SetCompositeMaterial(std::shared_ptr<Engine::Material> material);
    const std::shared_ptr<Engine::Material>& RenderingMaterial() const { return _renderingMaterial; }
    const std::vector<SDFCompositeElement*>& Elements() const { return _compositeElements; }
    bool ElementsAreValid() const { return _compositeElementsAreValid; }
    const SDFCompositePerObjectDataUploader& Uploader() const { return _compositePerObjectDataUploader; }

    void ForceSetGraphicsDirty() { SetVerticesDirty(); SetMaterialDirty(); }
    bool IsRaycastLocationValid(Engine::Vector2, const void*) const override { return true; }
    // Finds the elements and chooses shader and material again (also on enable and child changes).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override { Refresh(); }
    void LateUpdate() override;

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;

private:
    struct Subscription {
        std::weak_ptr<Engine::Component> element;
        std::weak_ptr<Engine::Component> primitive;
        int typeChanged = 0, dirty = 0, primitiveDirty = 0;
    };
    void FindCompositeElementsChildren();
    void SetCompositeRenderingGraphicsToCompositeData();
    void EnsureUploaderAndMaterial();
    void CompositeMaterialUpdated();
    void UploadData(Engine::Material& material);
    void Unsubscribe();
    Engine::Matrix4x4 ElementMatrix(const SDFCompositeElement& element) const;
    bool CheckElementsAlive();
    void RefuseOnce(const std::string& why);

    std::vector<SDFCompositeElement*> _compositeElements;
    std::vector<std::weak_ptr<Engine::Component>> _elementHandles;
    std::vector<Engine::Matrix4x4> _elementsParentSpaceTransform;
    std::vector<Subscription> _subscriptions;
    std::shared_ptr<SDFCompositeShaderAsset> _compositeShader;
    std::shared_ptr<Engine::Material> _compositeMaterial;
    std::shared_ptr<Engine::Material> _renderingMaterial;
    CompositeData _compositeData;
    SDFCompositePerObjectDataUploader _compositePerObjectDataUploader;
    float _previousLossyScaleY = 1;
    bool _compositeElementsAreValid = false;
    bool _refusalLogged = false;
};
