// The share sheet for a text, or for a PNG picture with a text. On Android it goes through the
// system's chooser (the picture saved by the gallery companion first); elsewhere through the
// desktop's share service (the clipboard, the share folder).
#pragma once

#include <optional>
#include <string>

#include "framework/core/BaseSharing.h"

class NativeShareWithText {
public:
    static void ShareText(const std::optional<std::string>& text);
    static void Share(const Quenor::Ostrel::ImageBytes& imageBytes, const std::optional<std::string>& text, const std::string& imageName);
    // The title is not shown.
    static void Share(const Quenor::Ostrel::ImageBytes& imageBytes, const std::optional<std::string>& text, const std::string& imageName,
                      const std::string& title);
};
