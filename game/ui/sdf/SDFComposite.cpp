/*
 * Draws several distance-field shapes as one blended figure on a single quad. The renderer gathers
 * the elements below it, describes their structure as CompositeData with a hash, and gets a shader
 * generated for that structure or reuses one from the cache. OnPopulateMesh then stores each
 * element's sample position in the texture coordinates and uploads sizes, radii and widths as a
 * flat run of floats. The order of those floats is shared by UpdateShaderData, PropertyCount and
 * Generate, which must change together. Subscriptions and a check in LateUpdate cause redraws when
 * elements change or move.
 */
#include "game/ui/sdf/SDFComposite.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/sdf/SDFShaders.h"
#include "game/ui/sdf/ShaderUtilities.h"

// ---- Hashes ----

bool Hash128::IsValid() const {
    // One non-zero byte is enough to be valid; data whose hash has none gets no shader.
    return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; });
}

std::string Hash128::ToHex() const {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        // The high half of the byte comes first, so 0x3f is written as "3f".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

void Hash128Builder::Append(const std::string& text) {
    // The length goes in front so that pieces cannot run together: "ab" then "c" differs from "a"
    // then "bc". Shifting out the bytes lowest first gives the same data on any machine.
    std::uint32_t n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) _data += static_cast<char>((n >> (8 * i)) & 0xff);
    _data += text;
}

// MD5 yields 16 bytes, the size h.bytes must have. It serves as a fingerprint of the structure;
// the collected text is left as it was.
Hash128 Hash128Builder::Finish() const {
    Hash128 h;
    unsigned int length = 0;
    EVP_Digest(_data.data(), _data.size(), h.bytes.data(), &length, EVP_md5(), nullptr);
    return h;
}

// ---- Uploader ----

SDFCompositePerObjectDataUploader::SDFCompositePerObjectDataUploader(int propertyCount, int bucketCount) {
    for (int i = 0; i < bucketCount; ++i) _propertyBucketIds.push_back(SDFCompositeUtility::GetPropertyBucketName(i));
    // A negative count, as PropertyCount gives for an unknown primitive, would turn into a huge
    // size without the max.
    _propertyValues.assign(static_cast<std::size_t>(std::max(propertyCount, 0)), 0.0f);
}

// A value beyond the stated size is dropped and remembered in _overflow, which OnPopulateMesh
// checks after all elements have written.
bool SDFCompositePerObjectDataUploader::Append(float value) {
    if (_currentID < 0) _currentID = 0;
    if (_currentID >= static_cast<int>(_propertyValues.size())) {
        _overflow = true;
        return false;
    }
    _propertyValues[static_cast<std::size_t>(_currentID++)] = value;
    return true;
}

void SDFCompositePerObjectDataUploader::Upload(Engine::Material& material) const {
    for (std::size_t j = 0; j < _propertyBucketIds.size(); ++j) {
        float v[4] = {0, 0, 0, 0};
        // Slots past the last value stay 0: 14 floats need four buckets, and the last holds values
        // 12 and 13 and two zeros.
        for (std::size_t k = 0; k < 4; ++k)
            if (4 * j + k < _propertyValues.size()) v[k] = _propertyValues[4 * j + k];
        material.SetVector(_propertyBucketIds[j], Engine::Vector4(v[0], v[1], v[2], v[3]));
    }
}

bool operator==(const SDFCompositePerObjectDataUploader& a, const SDFCompositePerObjectDataUploader& b) {
    // An invalid uploader equals nothing, not even itself.
    if (!a.IsValid() || !b.IsValid()) return false;
    if (a._propertyBucketIds != b._propertyBucketIds || a._propertyValues.size() != b._propertyValues.size()) return false;
    for (std::size_t i = 0; i < a._propertyValues.size(); ++i)
        if (!Engine::Mathf::Approximately(a._propertyValues[i], b._propertyValues[i])) return false;
    return true;
}

// ---- Asset ----

void SDFCompositeShaderAsset::Set(std::string shader, std::shared_ptr<Engine::Material> material, CompositeData compositeData,
                                  SDFCompositeRenderingInfo renderingInfo) {
    _shader = std::move(shader);
    _material = std::move(material);
    _compositeData = std::move(compositeData);
    _renderingInfo = renderingInfo;
}

// ---- Element ----

SDFPrimitive* SDFCompositeElement::Primitive() const { return GameObject() ? GameObject()->GetComponent<SDFPrimitive>() : nullptr; }

SDFCompositeRenderer* SDFCompositeElement::CompositeRenderer() const {
    return GameObject() ? GameObject()->GetComponentInParent<SDFCompositeRenderer>(true) : nullptr;
}

// Gives the position the shader samples at, measured from the rectangle's centre and not from the
// pivot. With width 100 and pivot 0, a local x of 50 becomes 50 - 50 = 0.
Engine::Vector2 SDFCompositeElement::TransformToLocalCoords(Engine::Vector3 worldPoint) const {
    Engine::Vector3 local = GameObject()->InverseTransformPoint(worldPoint);
    Engine::Vector2 p(local.x, local.y);
    if (auto* rt = Engine::RectTransform::Of(GameObject())) {
        Engine::Vector2 pivot = rt->Pivot(), size = rt->Size();
        p = p + Engine::Vector2((pivot.x - 0.5f) * size.x, (pivot.y - 0.5f) * size.y);
    }
    SDFPrimitive* primitive = Primitive();
    return primitive ? primitive->TransformSamplingSpace(p) : p;
}

float SDFCompositeElement::GetDistance(Engine::Vector3 worldPoint) const {
    SDFPrimitive* primitive = Primitive();
    // Without a shape the point counts as very far away, so a search for the nearest element
    // passes over it.
    if (!primitive) return 1e9f;
    Engine::Vector3 local = GameObject()->InverseTransformPoint(worldPoint);
    return primitive->GetDistance(Engine::Vector2(local.x, local.y));
}

// Writes the shape's floats, then the onion width, then four smoothing radii. The generated shader
// reads them by position, so a float too many or too few here shifts those of the elements that
// follow.
void SDFCompositeElement::UpdateShaderData(SDFCompositePerObjectDataUploader& uploader) const {
    if (SDFPrimitive* primitive = Primitive()) primitive->SetCompositeProperties(uploader);
    if (isOnion) uploader.Append(onionWidth);
    // The first element has nothing beneath it to blend with, so its shader code reads no
    // smoothing radii and none are written.
    if (_order > 0 && blendMethod.smoothMethod != SDFSmoothMethod::None) {
        const bool active = GameObject()->ActiveInHierarchy();
        // An inactive element still writes four values, at the minimum radius, to keep later
        // offsets in place.
        auto r = [&](float v) { return active ? std::max(v, MINIMUM_SMOOTHING_RADIUS) : MINIMUM_SMOOTHING_RADIUS; };
        uploader.Append(r(smoothRadius.TopRight));
        uploader.Append(r(smoothRadius.BottomRight));
        uploader.Append(r(smoothRadius.TopLeft));
        uploader.Append(r(smoothRadius.BottomLeft));
    }
}

// ---- Utility ----

const char* SDFCompositeUtility::OperationName(SDFBlendOperation op) {
    // The names go into the structure hash, so two operations must not share one.
    switch (op) {
        case SDFBlendOperation::Union: return "Union";
        case SDFBlendOperation::Difference: return "Difference";
        case SDFBlendOperation::Intersect: return "Intersect";
    }
    return "";
}

const char* SDFCompositeUtility::SmoothingName(SDFSmoothMethod method) {
    switch (method) {
        case SDFSmoothMethod::None: return "None";
        case SDFSmoothMethod::Circular: return "Circular";
        case SDFSmoothMethod::Quadratic: return "Quadratic";
    }
    return "";
}

// Fills the description and feeds the same facts to the hash, so the two cannot drift apart. A
// missing primitive gives an empty name, which PropertyCount later refuses.
CompositePrimitive SDFCompositeUtility::GetCompositePrimitive(const SDFCompositeElement& element, Hash128Builder& hash) {
    CompositePrimitive p;
    SDFPrimitive* primitive = element.Primitive();
    p.PrimitiveName = primitive ? primitive->PrimitiveName() : "";
    p.IsOnion = element.isOnion;
    hash.Append(p.PrimitiveName);
    hash.Append(p.IsOnion);
    return p;
}

// The hash covers kinds, onion flags, operations and smoothing methods, but no sizes or radii.
// Figures that differ in numbers alone thus share one shader. The first element's blend method is
// left out, as it is not used.
CompositeData SDFCompositeUtility::GenerateCompositeData(const std::vector<SDFCompositeElement*>& elements) {
    CompositeData data;
    if (elements.empty()) return data;
    Hash128Builder hash;
    data.basePrimitive = GetCompositePrimitive(*elements[0], hash);
    for (std::size_t i = 1; i < elements.size(); ++i) {
        CompositeLayer layer;
        layer.Primitive = GetCompositePrimitive(*elements[i], hash);
        layer.BlendMethod = elements[i]->blendMethod;
        hash.Append(std::string(OperationName(layer.BlendMethod.blendOperation)));
        hash.Append(std::string(SmoothingName(layer.BlendMethod.smoothMethod)));
        data.layers.push_back(layer);
    }
    data.hash = hash.Finish();
    return data;
}

bool SDFCompositeUtility::GetCompositeElementsAreValid(const std::vector<SDFCompositeElement*>& elements) {
    // A single shape has nothing to be combined with, so two is the least.
    if (elements.size() < 2 || elements.size() > MAX_ELEMENTS) return false;
    return std::all_of(elements.begin(), elements.end(),
                       [](SDFCompositeElement* e) { return e && !e->IsDestroyed() && e->Primitive(); });
}

// Compares cell by cell with an absolute tolerance, so that rounding in the matrix product does
// not cause a redraw.
bool SDFCompositeUtility::MatricesAreApproximate(const Engine::Matrix4x4& a, const Engine::Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a.m[c][r] - b.m[c][r]) >= 0.001f) return false;
    return true;
}

namespace {
// These counts must equal what each primitive's SetCompositeProperties appends and what Generate
// consumes; -1 marks a kind the generator does not know.
int PrimitiveFloats(const std::string& name) {
    if (name == "SDFBox") return 6;
    if (name == "SDFHexagon") return 2;
    if (name == "SDFTriangle") return 3;
    return -1;
}
}  // namespace

// A box as base and an onion hexagon with smoothing give 6 + (2 + 1 + 4) = 13 floats.
int SDFCompositeUtility::PropertyCount(const CompositeData& data) {
    int base = PrimitiveFloats(data.basePrimitive.PrimitiveName);
    if (base < 0) return -1;
    int n = base + (data.basePrimitive.IsOnion ? 1 : 0);
    for (const auto& layer : data.layers) {
        int p = PrimitiveFloats(layer.Primitive.PrimitiveName);
        if (p < 0) return -1;
        n += p + (layer.Primitive.IsOnion ? 1 : 0) + (layer.BlendMethod.smoothMethod != SDFSmoothMethod::None ? 4 : 0);
    }
    return n;
}

std::shared_ptr<SDFCompositeShaderAsset> SDFCompositeUtility::FindCompositeShader(const CompositeData& data) {
    if (!data.IsValid() || data.layers.empty() || data.layers.size() + 1 > MAX_ELEMENTS) return nullptr;
    int count = PropertyCount(data);
    // Unknown kinds must stop here, because Generate treats a name that is neither box nor hexagon
    // as a triangle.
    if (count < 0) return nullptr;
    // Kept until the program ends and keyed by structure, so renderers with the same structure get
    // the same asset and the same template material.
    static std::map<std::string, std::shared_ptr<SDFCompositeShaderAsset>> generated;
    const std::string key = data.hash.ToHex();
    auto it = generated.find(key);
    if (it != generated.end()) return it->second;

    const std::string shaderName = "UI/SDFComposite/" + key;
    // The material refers to the shader by name, so the source is registered under that name
    // first.
    Engine::Renderer::RegisterSharedShader(shaderName, SDFCompositeShaderGenerator::Generate(data));
    auto material = ShaderUtilities::CreateMaterial();
    material->shader = shaderName;
    material->name = "SDF Composite " + key.substr(0, 8);
    SDFCompositeRenderingInfo info;
    info.shaderPropertyCount = count;
    // Rounded up to whole vectors of four: 13 floats take 4 buckets.
    info.shaderBucketCount = (count + 3) / 4;
    info.shaderVersion = data.hash;
    const std::size_t elements = data.layers.size() + 1;
    using Channels = Engine::AdditionalCanvasShaderChannels;
    // A texture coordinate set carries two elements and the first set is not requested here. Three
    // elements therefore need TexCoord1, five TexCoord2 and seven TexCoord3.
    if (elements > 2) info.requiredAdditionalShaderChannels |= static_cast<unsigned>(Channels::TexCoord1);
    if (elements > 4) info.requiredAdditionalShaderChannels |= static_cast<unsigned>(Channels::TexCoord2);
    if (elements > 6) info.requiredAdditionalShaderChannels |= static_cast<unsigned>(Channels::TexCoord3);
    auto asset = std::make_shared<SDFCompositeShaderAsset>();
    asset->Set(shaderName, material, data, info);
    generated.emplace(key, asset);
    return asset;
}

// ---- Shader generation ----

Engine::ShaderSource SDFCompositeShaderGenerator::Generate(const CompositeData& data) {
    std::vector<CompositeLayer> all;
    // The base becomes layer 0 with a default blend method, so one loop can write the code for all
    // shapes; that method is not read.
    all.push_back(CompositeLayer{data.basePrimitive, {}});
    all.insert(all.end(), data.layers.begin(), data.layers.end());
    // At least one bucket is declared, even if the count is 0 or negative.
    const int count = std::max(SDFCompositeUtility::PropertyCount(data), 1);
    const int buckets = (count + 3) / 4;

    std::string vertex = R"(
in vec3 a_Position;
in vec4 a_Color;
in vec4 a_TexCoord0;
in vec4 a_TexCoord1;
in vec4 a_TexCoord2;
in vec4 a_TexCoord3;
uniform mat4 u_MVP;
out vec4 v_Color;
out vec4 v_UV[4];
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Color = a_Color;
    v_UV[0] = a_TexCoord0;
    v_UV[1] = a_TexCoord1;
    v_UV[2] = a_TexCoord2;
    v_UV[3] = a_TexCoord3;
}
)";
    std::string f = "in vec4 v_Color;\nin vec4 v_UV[4];\nout vec4 fragColor;\n";
    for (int j = 0; j < buckets; ++j) f += "uniform vec4 " + SDFCompositeUtility::GetPropertyBucketName(j) + ";\n";
    // Turns a flat index into a bucket and a component through a chain of tests: prop(6) fails i <
    // 4, passes i < 8 and reads component 6 - 4 = 2 of the second bucket.
    f += "float prop(int i) {\n";
    for (int j = 0; j < buckets; ++j)
        f += "    if (i < " + std::to_string(4 * j + 4) + ") return " + SDFCompositeUtility::GetPropertyBucketName(j) +
             "[i - " + std::to_string(4 * j) + "];\n";
    f += "    return 0.0;\n}\n";
    f += "void main() {\n    float d = 0.0;\n";
    // Index of the current layer's first float. P reads it by reference, so it may move on only
    // after the layer's code is written.
    int offset = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& layer = all[i];
        const std::string n = std::to_string(i);
        // Matches the packing in OnPopulateMesh: element 5 reads v_UV[2].zw, filled from uv[10]
        // and uv[11].
        const std::string uv = "v_UV[" + std::to_string(i / 2) + "]." + (i % 2 == 0 ? "xy" : "zw");
        auto P = [&](int k) { return "prop(" + std::to_string(offset + k) + ")"; };
        f += "    vec2 p" + n + " = " + uv + ";\n";
        const std::string& kind = layer.Primitive.PrimitiveName;
        int used = 0;
        if (kind == "SDFBox") {
            // Indices 0 and 1 are the half size and 2 to 5 the radii, in the order
            // SDFBox::SetCompositeProperties writes them.
            f += "    float d" + n + " = sdfBox(p" + n + ", vec2(" + P(0) + ", " + P(1) + "), sdfSelect(p" + n + ", vec4(" + P(2) +
                 ", " + P(3) + ", " + P(4) + ", " + P(5) + ")));\n";
            used = 6;
        } else if (kind == "SDFHexagon") {
            f += "    float d" + n + " = sdfHexagon(p" + n + ", " + P(0) + ", " + P(1) + ");\n";
            used = 2;
        } else {
            f += "    float d" + n + " = sdfTriangle(p" + n + ", " + P(0) + ", " + P(1) + ", " + P(2) + ");\n";
            used = 3;
        }
        if (layer.Primitive.IsOnion) {
            // Turns the filled shape into a band around its edge. With width 2, a point 1 inside
            // gives |-1| - 2 = -1 and stays in, while one 5 inside gives 3 and falls out.
            f += "    d" + n + " = abs(d" + n + ") - " + P(used) + ";\n";
            ++used;
        }
        if (i == 0) {
            f += "    d = d0;\n";
        } else {
            std::string k = "0.001";
            // The enum's number goes into the shader text as the last blend argument, so
            // renumbering SDFSmoothMethod changes what the library functions receive.
            int smoothing = static_cast<int>(layer.BlendMethod.smoothMethod);
            if (layer.BlendMethod.smoothMethod != SDFSmoothMethod::None) {
                k = "sdfSelect(p" + n + ", vec4(" + P(used) + ", " + P(used + 1) + ", " + P(used + 2) + ", " + P(used + 3) + "))";
                used += 4;
            }
            const char* op = layer.BlendMethod.blendOperation == SDFBlendOperation::Union        ? "sdfUnion"
                             : layer.BlendMethod.blendOperation == SDFBlendOperation::Difference ? "sdfDifference"
                                                                                                 : "sdfIntersect";
            // The running distance d is combined with one layer after another, so the order of the
            // elements affects the figure.
            f += std::string("    d = ") + op + "(d, d" + n + ", " + k + ", " + std::to_string(smoothing) + ");\n";
        }
        offset += used;
    }
    f += "    fragColor = sdfShade(d, v_Color);\n}\n";
    // The library goes first because GLSL needs a function declared before it is called.
    return Engine::ShaderSource{vertex, SDFShaders::Library() + f};
}

// ---- Renderer ----

SDFCompositeRenderer::~SDFCompositeRenderer() { Unsubscribe(); }

// Locking the weak handles skips elements and primitives that are already gone. The destructor
// calls this too, so no callback stays registered for a dead renderer.
void SDFCompositeRenderer::Unsubscribe() {
    for (auto& s : _subscriptions) {
        if (auto e = s.element.lock()) {
            auto* element = static_cast<SDFCompositeElement*>(e.get());
            element->OnTypeChanged.Unsubscribe(s.typeChanged);
            element->OnDirty.Unsubscribe(s.dirty);
        }
        if (auto p = s.primitive.lock()) static_cast<SDFPrimitive*>(p.get())->OnDirty.Unsubscribe(s.primitiveDirty);
    }
    _subscriptions.clear();
}

void SDFCompositeRenderer::RefuseOnce(const std::string& why) {
    // Mesh builds repeat, so the flag keeps the log to one message, even if a later reason
    // differs.
    if (_refusalLogged) return;
    _refusalLogged = true;
    Engine::Debug::LogWarning("[SDFCompositeRenderer] '" + GameObject()->Name() + "' draws nothing: " + why);
}

// Maps from the element's space to the renderer's. Moving both together leaves the result the same
// but for rounding, so LateUpdate sees relative movement alone.
Engine::Matrix4x4 SDFCompositeRenderer::ElementMatrix(const SDFCompositeElement& element) const {
    return GameObject()->WorldToLocalMatrix() * element.GameObject()->LocalToWorldMatrix();
}

void SDFCompositeRenderer::FindCompositeElementsChildren() {
    // Old subscriptions go first; otherwise each refresh would add another set of callbacks to the
    // same elements.
    Unsubscribe();
    auto found = GameObject()->GetComponentsInChildren<SDFCompositeElement>(true);
    // Drops elements that belong to a renderer nested below this one. Going backwards keeps the
    // remaining indices right while erasing.
    for (std::size_t i = found.size(); i-- > 0;)
        if (found[i]->CompositeRenderer() != this) found.erase(found.begin() + static_cast<std::ptrdiff_t>(i));
    _compositeElements = found;
    _elementHandles.clear();
    // The raw pointers may dangle once an element is destroyed; the handle at the same index tells
    // so before the pointer is touched.
    for (auto* e : _compositeElements) _elementHandles.push_back(e->WeakHandle());
    _elementsParentSpaceTransform.assign(_compositeElements.size(), Engine::Matrix4x4());
    _compositeElementsAreValid = SDFCompositeUtility::GetCompositeElementsAreValid(_compositeElements);
    if (_compositeElements.size() > SDFCompositeUtility::MAX_ELEMENTS)
        RefuseOnce(std::to_string(_compositeElements.size()) + " elements, at most 8 are drawn together");
    // An invalid set gets no subscriptions and no order, so a new gathering is needed before it
    // can draw.
    if (!_compositeElementsAreValid) return;
    // Callbacks hold the renderer weakly: they neither keep it alive nor act once it is destroyed.
    std::weak_ptr<Engine::Component> self = WeakHandle();
    auto dirty = [self] {
        if (auto alive = self.lock(); alive && !alive->IsDestroyed())
            static_cast<SDFCompositeRenderer*>(alive.get())->ForceSetGraphicsDirty();
    };
    // A change of type alters the structure and may call for another shader, while a plain dirty
    // signal just needs a redraw.
    auto typeChanged = [self] {
        if (auto alive = self.lock(); alive && !alive->IsDestroyed()) {
            auto* r = static_cast<SDFCompositeRenderer*>(alive.get());
            r->SetAllDirty();
            r->SetCompositeRenderingGraphicsToCompositeData();
        }
    };
    for (std::size_t i = 0; i < _compositeElements.size(); ++i) {
        SDFCompositeElement* e = _compositeElements[i];
        // UpdateShaderData relies on this number to tell the base from the layers above it.
        e->SetCompositeOrder(static_cast<int>(i));
        Subscription s;
        s.element = e->WeakHandle();
        s.typeChanged = e->OnTypeChanged.Subscribe(typeChanged);
        s.dirty = e->OnDirty.Subscribe(dirty);
        SDFPrimitive* p = e->Primitive();
        s.primitive = p->WeakHandle();
        s.primitiveDirty = p->OnDirty.Subscribe(dirty);
        _subscriptions.push_back(s);
        _elementsParentSpaceTransform[i] = ElementMatrix(*e);
    }
}

void SDFCompositeRenderer::SetCompositeShader(std::shared_ptr<SDFCompositeShaderAsset> asset) {
    // The per-object data follows the asset's stated size: a new one is made for the next build.
    _compositePerObjectDataUploader = SDFCompositePerObjectDataUploader();
    // An asset made for another structure would read the floats wrongly, so it is dropped together
    // with its material.
    if (asset && asset->IsCompatible(_compositeData)) {
        _compositeShader = asset;
        // A material that already uses the asset's shader is kept, so its own settings survive.
        if (!_compositeMaterial || _compositeMaterial->shader != asset->Shader()) _compositeMaterial = asset->Material();
    } else {
        _compositeShader.reset();
        _compositeMaterial.reset();
    }
    CompositeMaterialUpdated();
    SetAllDirty();
}

void SDFCompositeRenderer::SetCompositeMaterial(std::shared_ptr<Engine::Material> material) {
    if (material == _compositeMaterial) return;
    _compositeMaterial = std::move(material);
    CompositeMaterialUpdated();
    SetAllDirty();
}

void SDFCompositeRenderer::SetCompositeRenderingGraphicsToCompositeData() {
    _compositeData = SDFCompositeUtility::GenerateCompositeData(_compositeElements);
    // The structure has changed under the old shader; clearing it lets the lookup below choose a
    // new one.
    if (_compositeData.IsValid() && _compositeShader && !_compositeShader->IsCompatible(_compositeData)) {
        _compositeShader.reset();
        _compositeMaterial.reset();
    }
    if (_compositeElementsAreValid && _compositeData.IsValid() && !_compositeShader)
        _compositeShader = SDFCompositeUtility::FindCompositeShader(_compositeData);
    // With no usable shader the material is taken away as well, and the graphic is marked dirty so
    // that the old figure disappears.
    if (!_compositeElementsAreValid || !_compositeData.IsValid() || !_compositeShader) {
        _compositeMaterial.reset();
        CompositeMaterialUpdated();
        SetAllDirty();
        return;
    }
    const auto& info = _compositeShader->RenderingInfo();
    // A new material comes with an uploader sized for its shader; a matching one is kept and just
    // checked for lost parts.
    if (!_compositeMaterial || _compositeMaterial->shader != _compositeShader->Shader()) {
        _compositeMaterial = _compositeShader->Material();
        _compositePerObjectDataUploader = SDFCompositePerObjectDataUploader(info.shaderPropertyCount, info.shaderBucketCount);
        CompositeMaterialUpdated();
        SetAllDirty();
        return;
    }
    EnsureUploaderAndMaterial();
}

// A lost uploader or rendering material is made again from the shader's layout, and the graphic redrawn.
void SDFCompositeRenderer::EnsureUploaderAndMaterial() {
    // Needs _compositeShader to be set, which both callers test beforehand.
    const auto& info = _compositeShader->RenderingInfo();
    bool fresh = false;
    if (!_compositePerObjectDataUploader.IsValid()) {
        _compositePerObjectDataUploader = SDFCompositePerObjectDataUploader(info.shaderPropertyCount, info.shaderBucketCount);
        fresh = true;
    }
    if (!_renderingMaterial) {
        CompositeMaterialUpdated();
        SetAllDirty();
    } else if (fresh) {
        SetAllDirty();
    }
}

void SDFCompositeRenderer::CompositeMaterialUpdated() {
    _renderingMaterial.reset();
    if (!_compositeMaterial) {
        SetMaterial(nullptr);
        return;
    }
    // The template may be shared by several renderers, so this one draws with a copy; otherwise
    // their uploaded floats would overwrite each other. The copy holds no current element values
    // until the next mesh build, which is why callers mark the graphic dirty afterwards.
    auto copy = std::make_shared<Engine::Material>(*_compositeMaterial);
    copy->name = "Runtime Material '" + GameObject()->Name() + "'";
    _renderingMaterial = copy;
    SetMaterial(copy);
    // Remembered so that LateUpdate sets the scale again only when it really changes.
    _previousLossyScaleY = GameObject()->LossyScale().y;
    copy->SetFloat(ShaderUtilities::ID_MeshScale, ShaderUtilities::CalculateUIElementScale(GetCanvas(), _previousLossyScaleY));
}

void SDFCompositeRenderer::Refresh() {
    // The elements come first, since the composite data is generated from that list.
    FindCompositeElementsChildren();
    SetCompositeRenderingGraphicsToCompositeData();
}

void SDFCompositeRenderer::OnEnable() {
    Refresh();
    SDFRenderer::OnEnable();
}

void SDFCompositeRenderer::OnDisable() {
    SDFRenderer::OnDisable();
    // _compositeMaterial stays, so enabling again can make a new copy from it.
    _renderingMaterial.reset();
    SetMaterial(nullptr);
}

bool SDFCompositeRenderer::CheckElementsAlive() {
    for (std::size_t i = 0; i < _compositeElements.size(); ++i) {
        // The handle is tested first because the two checks after it use the raw pointer. Once the
        // set is found invalid, it stays so until the elements are gathered again.
        if (_elementHandles[i].expired() || _compositeElements[i]->IsDestroyed() || !_compositeElements[i]->Primitive()) {
            _compositeElementsAreValid = false;
            return false;
        }
    }
    return true;
}

void SDFCompositeRenderer::UploadData(Engine::Material& material) {
    if (!_compositeElementsAreValid || !_compositePerObjectDataUploader.IsValid()) return;
    _compositePerObjectDataUploader.Upload(material);
}

void SDFCompositeRenderer::OnPopulateMesh(Engine::Mesh& mesh) {
    // Cleared before the checks, so that an early return leaves nothing drawn.
    mesh.Clear();
    if (!_compositeElementsAreValid || !CheckElementsAlive() || !_compositeShader || !_renderingMaterial ||
        !_compositePerObjectDataUploader.IsValid())
        return;

    // Padding: the material's effects, the widest onion and half the largest smoothing radius.
    float onion = 0, smoothing = 0;
    for (std::size_t i = 0; i < _compositeElements.size(); ++i) {
        const SDFCompositeElement* e = _compositeElements[i];
        if (e->isOnion) onion = std::max(onion, e->onionWidth);
        // The base is left out because its smoothing radii are not used.
        if (i > 0 && e->GameObject()->ActiveInHierarchy() && e->blendMethod.smoothMethod != SDFSmoothMethod::None)
            for (int c = 0; c < 4; ++c) smoothing = std::max(smoothing, e->SmoothRadius()[c]);
    }
    // Half the smoothing radius is added for the bulge where shapes melt together: effects 3,
    // onion 2 and radius 10 give 3 + 2 + 5 + 1 = 11.
    const float padding = ShaderUtilities::GetPadding(MaterialForRendering().get()) + onion + smoothing / 2 + 1;

    // Bounds of the active elements' rectangles in the renderer's space.
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Engine::Matrix4x4 toLocal = GameObject()->WorldToLocalMatrix();
    for (auto* e : _compositeElements) {
        if (!e->IsActiveAndEnabled()) continue;
        SDFPrimitive* p = e->Primitive();
        // The rectangle is read right after this call, which must bring it up to date first.
        p->EnsureComputed();
        Engine::Rect r = p->SDFRect();
        // All four corners are needed, since under rotation the minimum and maximum corners no
        // longer bound the rectangle.
        const Engine::Vector2 corners[4] = {r.Min(), {r.xMin(), r.yMax()}, r.Max(), {r.xMax(), r.yMin()}};
        for (auto c : corners) {
            Engine::Vector3 world = e->GameObject()->TransformPoint(Engine::Vector3(c.x, c.y, 0));
            Engine::Vector3 local = toLocal.MultiplyPoint3x4(world);
            // The first corner starts the bounds; starting from 0 would always pull the renderer's
            // origin into them.
            if (!any) {
                x0 = x1 = local.x;
                y0 = y1 = local.y;
                any = true;
            }
            x0 = std::min(x0, local.x);
            x1 = std::max(x1, local.x);
            y0 = std::min(y0, local.y);
            y1 = std::max(y1, local.y);
        }
    }
    if (!any) return;
    const Engine::Vector2 center((x0 + x1) / 2, (y0 + y1) / 2);
    const float hx = (x1 - x0) / 2 + padding, hy = (y1 - y0) / 2 + padding;

    // Derived values, such as a box's clamped radii, must be current before UpdateShaderData
    // uploads them below.
    for (auto* e : _compositeElements)
        if (e->GameObject()->ActiveInHierarchy()) e->Primitive()->CalculateSDFShaderParams();

    const Engine::Vector2 offsets[4] = {{hx, hy}, {hx, -hy}, {-hx, -hy}, {-hx, hy}};
    // The vertices run top right, bottom right, bottom left, top left; these are the matching
    // indices in the field order of CornerData.
    const int corners[4] = {1, 3, 2, 0};
    const Engine::Matrix4x4 toWorld = GameObject()->LocalToWorldMatrix();
    for (int v = 0; v < 4; ++v) {
        Engine::UIVertex vertex;
        Engine::Vector2 pos = center + offsets[v];
        vertex.position = Engine::Vector3(pos.x, pos.y, 0);
        vertex.color = Engine::Color32(_gradient.colorData[corners[v]] * Color());
        Engine::Vector3 world = toWorld.MultiplyPoint3x4(vertex.position);
        // Two floats for each of eight elements fill the four texture coordinate sets, which is
        // where the limit on elements comes from.
        float uv[16] = {0};
        for (std::size_t i = 0; i < _compositeElements.size(); ++i) {
            const SDFCompositeElement* e = _compositeElements[i];
            // The shader is built for a fixed list, so an inactive element keeps its slot and gets
            // a sample point far outside its shape.
            Engine::Vector2 s = e->GameObject()->ActiveInHierarchy() ? e->TransformToLocalCoords(world)
                                                                     : Engine::Vector2(32767, 32767);
            uv[2 * i] = s.x;
            uv[2 * i + 1] = s.y;
        }
        vertex.uv0 = Engine::Vector4(uv[0], uv[1], uv[2], uv[3]);
        vertex.uv1 = Engine::Vector4(uv[4], uv[5], uv[6], uv[7]);
        vertex.uv2 = Engine::Vector4(uv[8], uv[9], uv[10], uv[11]);
        vertex.uv3 = Engine::Vector4(uv[12], uv[13], uv[14], uv[15]);
        mesh.AddVertex(vertex);
    }
    if (Engine::Canvas* canvas = GetCanvas())
        canvas->SetAdditionalShaderChannels(canvas->AdditionalShaderChannels() |
                                            _compositeShader->RenderingInfo().requiredAdditionalShaderChannels);
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);

    _compositePerObjectDataUploader.Reset();
    // Inactive elements write too, in list order, because the shader's offsets count them.
    for (auto* e : _compositeElements) e->UpdateShaderData(_compositePerObjectDataUploader);
    if (_compositePerObjectDataUploader.Overflowed()) {
        RefuseOnce("its elements give more floats than its shader asset states (" +
                   std::to_string(_compositePerObjectDataUploader.Values().size()) + ")");
        // The vertices were already added, so they are removed again; drawing would make the
        // shader work with an incomplete set of values.
        mesh.Clear();
        return;
    }
    UploadData(*_renderingMaterial);
}

// Element movement is found by comparing matrices here, as the subscriptions cover just type and
// dirty signals.
void SDFCompositeRenderer::LateUpdate() {
    if (_compositeElementsAreValid) {
        bool changed = false;
        for (std::size_t i = 0; i < _compositeElements.size(); ++i) {
            if (_elementHandles[i].expired() || _compositeElements[i]->IsDestroyed() || !_compositeElements[i]->Primitive()) {
                _compositeElementsAreValid = false;
                break;
            }
            Engine::Matrix4x4 m = ElementMatrix(*_compositeElements[i]);
            if (!SDFCompositeUtility::MatricesAreApproximate(m, _elementsParentSpaceTransform[i])) {
                // Stored only when the tolerance is passed, so a slow drift adds up against the
                // last stored matrix and is noticed in the end.
                _elementsParentSpaceTransform[i] = m;
                changed = true;
            }
        }
        if (changed) ForceSetGraphicsDirty();
    }
    if (_compositeMaterial && _compositeShader) EnsureUploaderAndMaterial();
    float s = GameObject()->LossyScale().y;
    // A change of scale needs one new material value and no new mesh.
    if (_renderingMaterial && !Engine::Mathf::Approximately(s, _previousLossyScaleY)) {
        _previousLossyScaleY = s;
        _renderingMaterial->SetFloat(ShaderUtilities::ID_MeshScale, ShaderUtilities::CalculateUIElementScale(GetCanvas(), s));
    }
}
