// The per-object floats of a composite shape, packed four to a material vector "SDFPropertyBucket_<j>".
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

class SDFCompositePerObjectDataUploader {
public:
    SDFCompositePerObjectDataUploader() = default;
    SDFCompositePerObjectDataUploader(int propertyCount, int bucketCount);

    bool IsValid() const { return !_propertyBucketIds.empty() && !_propertyValues.empty(); }
    void Reset() { _currentID = 0; _overflow = false; }
    // Appends one float; past the stated count it is refused (and remembered as an overflow).
    bool Append(float value);
    bool Overflowed() const { return _overflow; }
    int Count() const { return _currentID < 0 ? 0 : _currentID; }
    const std::vector<float>& Values() const { return _propertyValues; }
    const std::vector<std::string>& BucketNames() const { return _propertyBucketIds; }
    // Bucket j = floats 4j … 4j + 3 (0 past the end).
    void Upload(Engine::Material& material) const;

    friend bool operator==(const SDFCompositePerObjectDataUploader& a, const SDFCompositePerObjectDataUploader& b);

private:
    std::vector<std::string> _propertyBucketIds;
    std::vector<float> _propertyValues;
    int _currentID = -1;
    bool _overflow = false;
};
