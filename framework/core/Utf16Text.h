// UTF-8 <-> UTF-16 code units, for the places that count or escape 16-bit units: the engine's.
#pragma once

#include "engine/core/Utf16.h"

namespace Quenor::Ostrel::Tools {

using Engine::AppendUtf8;
using Engine::DecodeUtf8;
using Engine::EncodeUtf8;
using Engine::SanitizeUtf8;
using Engine::ToUtf16;
using Engine::ToUtf8;

}  // namespace Quenor::Ostrel::Tools
