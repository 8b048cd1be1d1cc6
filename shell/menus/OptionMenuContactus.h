#pragma once

#include "core/save/PlayerSettingObject.h"
#include "engine/object/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>

// The contact button: opens the device's mail program on a message to the configured address whose body ends
// with the device's system, model and the application's version, so a reply can be given without asking.
class OptionMenuContactus : public engine::Behaviour
{
    ENGINE_TYPE(OptionMenuContactus, engine::Behaviour)
public:
    static constexpr const char* KEEP_LINE = "-------以下の内容はそのままでお願いします-------";
    static constexpr const char* LINE_BREAK = "\r\n"; // a mail body's line break, as mail links must write it

    std::string mailAddress;
    std::string subject;
    std::shared_ptr<PlayerSettingObject> playerSetting; // its bundleVersion is the application's version

    void OnClickContactusBtn();
    // False, with a logged error, when the address is not one plain address or the device refused the link.
    bool SendMail(const std::string& body);

    // The body as sent, before escaping.
    std::string MailBody(const std::string& body) const;
    // The whole link, every part escaped; empty when the address is not one "local@domain".
    std::string MailUrl(const std::string& body) const;

    // Every byte of the UTF-8 text except the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX.
    static std::string EscapeDataString(std::string_view text);
};
