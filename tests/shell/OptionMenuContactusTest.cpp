/*
 * Checks how OptionMenuContactus makes a mailto address out of the recipient, subject, message,
 * device data and version, and hands it to the device. The fake device records each address it is
 * asked to open, so the tests compare whole strings or count separators in them. The escaping is
 * tested alone first, then through a component filled in by hand, and last through the button of
 * the Contact scene. The rule behind most cases is that text from a field never turns into mailto
 * syntax.
 */
#include "shell/menus/OptionMenuContactus.h"

#include "engine/object/GameObject.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/shell/ShellSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace
{

class OptionMenuContactusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<engine::FakeDevice>();
        fake->operatingSystem = "Android OS 13 / API-33";
        // The space, the plus sign and the double quote are there because each has to be escaped
        // in the mail's body.
        fake->deviceModel = "Maker Tab+ 8\"";
        // Taken before the move below, which leaves the local pointer empty. Ownership goes to
        // DeviceServices.
        device = fake.get();
        engine::DeviceServices::Install(std::move(fake));
    }
    void TearDown() override { engine::DeviceServices::Install(nullptr); }
    OptionMenuContactus& Contact()
    {
        // The object's name matters: the error line for a bad address contains it.
        OptionMenuContactus& contact = engine::GameObject::Create("Contact").AddComponent<OptionMenuContactus>();
        contact.mailAddress = "support@zimbrel.example";
        contact.subject = "Zimbrel help";
        contact.playerSetting = std::make_shared<PlayerSettingObject>(PlayerSettingObject{"4.1.2"});
        return contact;
    }

    // As a member it exists before SetUp runs and is destroyed only after TearDown.
    engine::Application app;
    engine::FakeDevice* device = nullptr;
};

} // namespace

TEST(OptionMenuContactus, OnlyUnreservedCharactersStayEverythingElseIsItsUtf8Bytes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"?&=#", "%3F%26%3D%23"},
        {"/:@+,;!*'()[]$", "%2F%3A%40%2B%2C%3B%21%2A%27%28%29%5B%5D%24"},
        {"100%", "100%25"},
        {"\r\n", "%0D%0A"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"é", "%C3%A9"},
        {"お問い合わせ", "%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B"},
        {"😀", "%F0%9F%98%80"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(OptionMenuContactus::EscapeDataString(text), escaped) << text;
    // The length is given because a plain literal would end at the zero byte, which is also why
    // this case is not in the table.
    EXPECT_EQ(OptionMenuContactus::EscapeDataString(std::string("a\0b", 3)), "a%00b");
}

TEST_F(OptionMenuContactusTest, TheMailCarriesTheDeviceAndVersionUnderTheKeepLineAllEscaped)
{
    OptionMenuContactus& contact = Contact();
    EXPECT_EQ(contact.MailBody("Hi"), "Hi\r\n\r\n-------以下の内容はそのままでお願いします-------\r\n"
                                      "OS: Android OS 13 / API-33\r\nDevice: Maker Tab+ 8\"\r\nver: 4.1.2\r\n");
    ASSERT_TRUE(contact.SendMail("Hi"));
    ASSERT_EQ(device->openedUrls.size(), 1u);
    // Both sides use EscapeDataString, so an error in it would cancel out here; the two searches
    // below compare with text written out by hand.
    const std::string expected = "mailto:support@zimbrel.example?subject=Zimbrel%20help&body=" +
                                 OptionMenuContactus::EscapeDataString(contact.MailBody("Hi"));
    EXPECT_EQ(device->openedUrls[0], expected);
    EXPECT_NE(expected.find("Maker%20Tab%2B%208%22"), std::string::npos);
    EXPECT_NE(expected.find("API-33%0D%0ADevice"), std::string::npos);
}

TEST_F(OptionMenuContactusTest, PressingTwiceSendsTheSameSinglyEscapedSubject)
{
    OptionMenuContactus& contact = Contact();
    // The percent sign would give away a second escaping: %25 from the first press would become
    // %2525 on the next.
    contact.subject = "Zimbrel お問い合わせ 100%";
    contact.OnClickContactusBtn();
    contact.OnClickContactusBtn();
    ASSERT_EQ(device->openedUrls.size(), 2u);
    EXPECT_EQ(device->openedUrls[0], device->openedUrls[1]);
    EXPECT_NE(device->openedUrls[0].find(
                  "?subject=Zimbrel%20%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B%20100%25&body="),
              std::string::npos);
    EXPECT_EQ(contact.subject, "Zimbrel お問い合わせ 100%") << "the configured subject is never changed";
}

TEST_F(OptionMenuContactusTest, AnAddressCannotAddRecipientsOrHeaderFields)
{
    OptionMenuContactus& contact = Contact();
    contact.mailAddress = "support@zimbrel.example?bcc=spy@x.example";
    EXPECT_FALSE(contact.SendMail("")) << "two at-signs are not one address";
    // With one at-sign the address is accepted, so the question mark, ampersand, equals signs and
    // comma must be escaped to stay part of it.
    contact.mailAddress = "support@zimbrel.example?bcc=spy&cc=x,y";
    ASSERT_TRUE(contact.SendMail(""));
    ASSERT_EQ(device->openedUrls.size(), 1u);
    const std::string& url = device->openedUrls[0];
    EXPECT_EQ(url.rfind("mailto:support@zimbrel.example%3Fbcc%3Dspy%26cc%3Dx%2Cy?subject=", 0), 0u) << url;
    // The single question mark and ampersand left are the ones that start the subject and the
    // body.
    EXPECT_EQ(std::count(url.begin(), url.end(), '?'), 1);
    EXPECT_EQ(std::count(url.begin(), url.end(), '&'), 1);
}

TEST_F(OptionMenuContactusTest, ABadAddressOrARefusingDeviceIsLoggedAndOpensNothing)
{
    OptionMenuContactus& contact = Contact();
    // In turn: empty, no at-sign, nothing before it, nothing after it, and two of them.
    for (const char* address : {"", "support", "@zimbrel.example", "support@", "a@b@c"})
    {
        SCOPED_TRACE(address);
        // A new capture for each address, so a line logged for an earlier one cannot satisfy the
        // check.
        engine::CaptureLog log;
        contact.mailAddress = address;
        EXPECT_FALSE(contact.SendMail(""));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OptionMenuContactus Contact: the mail address \"" +
                                                              std::string(address) + "\" is not one address"));
    }
    EXPECT_TRUE(device->openedUrls.empty());

    engine::CaptureLog log;
    contact.mailAddress = "support@zimbrel.example";
    // The address is valid this time, so the failure comes from the device and has its own
    // message.
    device->failUrlOpens = true;
    EXPECT_FALSE(contact.SendMail(""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the device did not open the mail program"));
    device->failUrlOpens = false;
    EXPECT_TRUE(contact.SendMail("")) << "and the next press works";
}

TEST_F(OptionMenuContactusTest, WithoutAVersionRecordTheVersionLineIsEmpty)
{
    OptionMenuContactus& contact = Contact();
    contact.playerSetting.reset();
    const std::string body = contact.MailBody("");
    // The label and the line break stay and only the value is empty, so the mail keeps its layout.
    EXPECT_NE(body.find("\r\nver: \r\n"), std::string::npos) << body;
}

using ContactScene = ShellSceneFixture;

TEST_F(ContactScene, TheButtonOpensTheMailProgramOnTheConfiguredAddress)
{
    // Set before the button is pressed, since the body searched below has to contain this model.
    device->deviceModel = "Test Device";
    Open("Contact");
    TapObject("Canvas/SendButton");
    ASSERT_EQ(device->openedUrls.size(), 1u);
    const std::string& url = device->openedUrls[0];
    // Only the start is compared, as the subject set in the scene goes on after this character.
    EXPECT_EQ(url.rfind("mailto:support@zimbrel.example?subject=Zimbrel%20%E3%81%8A", 0), 0u) << url;
    // The button sends no message of its own, so the body begins directly with the two line breaks
    // before the keep line.
    EXPECT_NE(url.find("&body=%0D%0A%0D%0A-------"), std::string::npos) << url;
    EXPECT_NE(url.find("Device%3A%20Test%20Device%0D%0Aver%3A%201.0.0%0D%0A"), std::string::npos) << url;
}
