/*
 * Builds a mailto link from the configured address, subject and a body with device details, and
 * hands it to the device. A button press enters SendMail with an empty text, MailUrl checks the
 * address and escapes the parts, and MailBody supplies the text. An empty link is the signal for
 * an unusable address, so SendMail tests for it before it opens anything.
 */
#include "shell/menus/OptionMenuContactus.h"

#include "engine/object/TypeBuilder.h"
#include "engine/platform/DeviceServices.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(OptionMenuContactus)

void OptionMenuContactus::Describe(engine::TypeBuilder<OptionMenuContactus>& type)
{
    type.Field("mailAddress", &OptionMenuContactus::mailAddress)
        .Field("subject", &OptionMenuContactus::subject)
        .Field("playerSetting", &OptionMenuContactus::playerSetting)
        .Operation("OnClickContactusBtn", &OptionMenuContactus::OnClickContactusBtn)
        .Operation("SendMail", &OptionMenuContactus::SendMail);
}

std::string OptionMenuContactus::EscapeDataString(std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        // A plain char may be signed, and a byte above 0x7F would then shift to a negative index
        // into HEX. As unsigned, the byte 0xE3 gives the digits 14 and 3, written %E3.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        // Reserved characters, spaces and the bytes of multi-byte characters all take the other
        // branch; a space, 0x20, becomes %20.
        if (unreserved)
            out += c;
        else
        {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0f];
        }
    }
    return out;
}

void OptionMenuContactus::OnClickContactusBtn()
{
    SendMail(std::string());
}

std::string OptionMenuContactus::MailBody(const std::string& body) const
{
    const engine::DeviceServices& device = engine::DeviceServices::Current();
    const std::string version = playerSetting ? playerSetting->bundleVersion : std::string();
    // The caller's text comes first, then an empty line and the line asking the sender to leave
    // the rest alone. A missing playerSetting leaves the version blank but still sends the other
    // details.
    return body + LINE_BREAK + LINE_BREAK + KEEP_LINE + LINE_BREAK + "OS: " + device.OperatingSystem() + LINE_BREAK +
           "Device: " + device.DeviceModel() + LINE_BREAK + "ver: " + version + LINE_BREAK;
}

std::string OptionMenuContactus::MailUrl(const std::string& body) const
{
    // Both halves are escaped, so a configured "?", "&" or "," cannot add recipients or header fields.
    const std::size_t at = mailAddress.find('@');
    // Refuses an address with no "@", with nothing before or after it, or with a second one, such
    // as "a@b@c".
    if (at == std::string::npos || at == 0 || at + 1 == mailAddress.size() ||
        mailAddress.find('@', at + 1) != std::string::npos)
        return std::string();
    const std::string address = EscapeDataString(std::string_view(mailAddress).substr(0, at)) + "@" +
                                EscapeDataString(std::string_view(mailAddress).substr(at + 1));
    // The body is escaped as a whole after it is put together, so each line break travels as
    // %0D%0A and an "&" in the subject as %26.
    return "mailto:" + address + "?subject=" + EscapeDataString(subject) + "&body=" + EscapeDataString(MailBody(body));
}

bool OptionMenuContactus::SendMail(const std::string& body)
{
    const std::string url = MailUrl(body);
    if (url.empty())
    {
        engine::Log::Error("OptionMenuContactus " + Name() + ": the mail address \"" + mailAddress +
                           "\" is not one address of the form name@domain; no mail is opened");
        return false;
    }
    if (!engine::DeviceServices::Current().OpenUrl(url))
    {
        engine::Log::Error("OptionMenuContactus " + Name() + ": the device did not open the mail program");
        return false;
    }
    // True means that the device accepted the link, not that a mail was sent.
    return true;
}
