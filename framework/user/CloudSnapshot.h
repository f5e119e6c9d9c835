// The formats of the cloud copy: the snapshot of tracked members, the device timestamp record and
// the stamp text. Readers give a clear error for a text that does not parse, never a partial value.
//
// Snapshot: one compact JSON object of member names, "OSQPD.CloudSave/LocalDataVersion" (the data
// version of the build that wrote it) always last; an empty or missing text is an empty snapshot,
// any other text that is not a JSON object (a "null" too) is unreadable, never an empty one.
// Timestamp record: a JSON object of stamp texts named by application identifiers. Stamp: the
// decimal text of a 64-bit date-time code, the kind in bits 62-63 (Engine::DateTime::ToBinary).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "framework/core/JsonObject.h"

namespace Quenor::Ostrel::CloudSnapshot {

constexpr const char* VERSION_MEMBER = "OSQPD.CloudSave/LocalDataVersion";
// The stamp of the write that made the copy, the same stamp its writer then puts in the timestamp
// record: the data and the stamp that describes it travel together.
constexpr const char* STAMP_MEMBER = "OSQPD.CloudSave/Stamp";

// A value, or why there is none.
template <class T> struct Parsed {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// The members as compact JSON in their order, then the version member (wherever `members` had it).
std::string Write(const JsonDict& members, int version);
Parsed<JsonDict> Read(std::string_view text);
// The stamp member's text, when the copy carries one.
std::optional<std::string> StampOfCopy(const JsonDict& members);
// The version member as an integer; `own` when it is absent.
Parsed<int> DataVersion(const JsonDict& members, int own);

// The record's members; the application's own member, when there, must be a text.
Parsed<JsonDict> ReadTimestamps(std::string_view text, std::string_view applicationId);
// The application's stamp, if the record holds one.
std::optional<std::string> StampOf(const JsonDict& timestamps, std::string_view applicationId);
// The record with the application's stamp set and every other member kept.
std::string WriteTimestamp(JsonDict timestamps, const std::string& applicationId, const std::string& stamp);

std::string StampText(const Engine::DateTime& time);
// The stamp of the local now, in the local kind.
std::string NowStamp();
// The stamp of 1970-01-01 00:00 in the UTC kind.
std::string UnixEpochStamp();
// The stamp as a local date-time.
Parsed<Engine::DateTime> ReadStamp(std::string_view text);

}  // namespace Quenor::Ostrel::CloudSnapshot
