#include "platform/local_conversation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/scoped_env.h"

namespace {

TEST(ConversationServerName, IsTheUsersOwnAndIgnoresLetterCase)
{
    const std::string uid = std::to_string(getuid());
    const struct {
        const char* runtimeDir; // null: unset
        const char* tmpDir;
        std::string name;
    } cases[] = {
        {"/run/user/1000", nullptr, "/run/user/1000/pfmads.kommando"},
        {"/run/user/1000/", nullptr, "/run/user/1000/pfmads.kommando"},
        // Not the user's own folder: the temp folder, with the user in the name.
        {nullptr, nullptr, "/tmp/pfmads.kommando-" + uid},
        {"", "/var/tmp", "/var/tmp/pfmads.kommando-" + uid},
        {"run/relative", nullptr, "/tmp/pfmads.kommando-" + uid},
    };
    for (const auto& c : cases) {
        ScopedEnv env;
        env.Set("XDG_RUNTIME_DIR", c.runtimeDir);
        env.Set("TMPDIR", c.tmpDir);
        EXPECT_EQ(ConversationServerName("Pfmads", "Kommando"), c.name)
            << (c.runtimeDir ? c.runtimeDir : "(unset)");
        EXPECT_EQ(ConversationServerName("PFMADS", "kommando"), c.name);
    }
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", "/run/user/7");
    EXPECT_EQ(ConversationServerName("Pfmpdx", "Kommando"), "/run/user/7/pfmpdx.kommando");
}

TEST(ConversationMessage, EndsWithOneNulAndIsCutBackOutOfAnyChunking)
{
    const std::string text = "Execute C:\\report\\Disclaim.PFM\r\n";
    const std::string bytes = ConversationMessage(text) + ConversationMessage("PRINT\r\n");
    ASSERT_EQ(bytes.size(), text.size() + 1 + 8);
    EXPECT_EQ(bytes[text.size()], '\0');

    for (size_t chunk : {size_t(1), size_t(3), bytes.size()}) {
        ConversationMessageReader reader;
        std::vector<std::string> messages;
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            reader.Append(std::string_view(bytes).substr(at, chunk));
            while (auto message = reader.Next())
                messages.push_back(*message);
        }
        EXPECT_EQ(messages, (std::vector<std::string>{text, "PRINT\r\n"})) << chunk;
        EXPECT_FALSE(reader.Rest());
    }
}

TEST(ConversationMessage, AConnectionClosedWithoutNulDeliversWhatItSent)
{
    ConversationMessageReader reader;
    reader.Append("Execute x.PFM\r\n");
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(reader.Rest(), std::optional<std::string>("Execute x.PFM\r\n"));
    EXPECT_FALSE(reader.Rest());
}

} // namespace
