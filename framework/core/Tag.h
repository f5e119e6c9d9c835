// The framework's log tags.
#pragma once

namespace Quenor::Ostrel {

struct Tag {
    static constexpr const char* ADS = "ADS";
    static constexpr const char* BNR = "BNR";
    static constexpr const char* INT = "INT";
    static constexpr const char* RWD = "RWD";
    static constexpr const char* DATA = "DATA";
    static constexpr const char* FB = "FB";
    static constexpr const char* LOGIN = "LOGIN";
    static constexpr const char* IAP = "IAP";
    static constexpr const char* ASSET = "ASSET";
    static constexpr const char* DEEPLINK = "DLINK";
    static constexpr const char* NOTIFICATION = "NOTI";
    static constexpr const char* LOCALIZATION = "LOCAL";
    static constexpr const char* RATING = "RATE";
    static constexpr const char* PRIVACY = "PRV";
    static constexpr const char* CB = "CB";
    static constexpr const char* UPDATER = "UPDATER";
    static constexpr const char* UPDATE = "UPDATE";
    static constexpr const char* NATIVE = "NATIVE";
    static constexpr const char* CLOUD = "CLOUD";
    static constexpr const char* FAQ = "FAQ";
    static constexpr const char* LIFECYCLE = "LCYCLE";
    static constexpr const char* MEDIA = "MEDIA";
    static constexpr const char* CROSSPROMO = "CROSSPROMO";
    static constexpr const char* QUICKACTION = "QUICKACTION";
    static constexpr const char* EXECUTION = "EXEC";
    static constexpr const char* ADMIN = "ADMIN";
};

}  // namespace Quenor::Ostrel
