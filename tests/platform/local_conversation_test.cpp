/*
 * Tests the pieces of a conversation over a local socket: the server name built from two parts and
 * the environment, the check that a name is free or is the user's own socket, and the message
 * framing. ConversationMessage appends one NUL to a text. ConversationMessageReader collects bytes
 * through Append and hands out whole messages through Next. It keeps partial data between calls
 * and refuses a connection whose unfinished message grows past kMaxMessageBytes.
 */
#include "platform/local_conversation.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

// XDG_RUNTIME_DIR is used only when it is set, non-empty and absolute, and a trailing slash is not
// doubled. Otherwise TMPDIR or /tmp is used with the user id appended, and both name parts are
// lower-cased in every case.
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
    // The second message, PRINT\r\n, is 7 bytes, and its NUL makes 8; the first message adds its
    // own single NUL.
    ASSERT_EQ(bytes.size(), text.size() + 1 + 8);
    EXPECT_EQ(bytes[text.size()], '\0');

    // Feeds the same bytes one at a time, three at a time and all at once. Draining Next after
    // every Append must give the same two messages each way and leave nothing behind.
    for (size_t chunk : {size_t(1), size_t(3), bytes.size()}) {
        ConversationMessageReader reader;
        std::vector<std::string> messages;
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            reader.Append(std::string_view(bytes).substr(at, chunk));
            while (auto message = reader.Next())
                messages.push_back(*message);
        }
        EXPECT_EQ(messages, (std::vector<std::string>{text, "PRINT\r\n"})) << chunk;
        EXPECT_FALSE(reader.HasPartialMessage());
    }
}

TEST(ConversationMessage, BytesWithoutTheirNulAreNoMessage)
{
    ConversationMessageReader reader;
    EXPECT_TRUE(reader.Append("Execute x.PFM\r\n"));
    // Without its NUL the text stays buffered: Append accepts it, but Next yields nothing.
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.HasPartialMessage());
}

TEST(ConversationMessage, ASenderThatNeverEndsItsMessageIsCutOff)
{
    // The limit counts a message without its NUL, as the first case shows: exactly
    // kMaxMessageBytes followed by a NUL is still one accepted message.
    constexpr size_t limit = ConversationMessageReader::kMaxMessageBytes;
    const struct {
        const char* name;
        std::vector<std::string> chunks;
        bool accepted;                     // every Append said go on
        std::vector<std::string> messages; // what Next() gives afterwards
    } cases[] = {
        {"exactly the limit", {std::string(limit, 'a') + '\0'}, true, {std::string(limit, 'a')}},
        {"one byte over", {std::string(limit + 1, 'a')}, false, {}},
        {"over in small pieces",
         std::vector<std::string>(limit / 1024 + 1, std::string(1024, 'b')),
         false,
         {}},
        // Messages before the endless one are still taken.
        {"after a message",
         {"PRINT\r\n" + std::string(1, '\0') + std::string(limit + 1, 'c')},
         false,
         {"PRINT\r\n"}},
        // Long in all, but each message within the limit.
        {"many short ones",
         std::vector<std::string>(3, std::string(limit / 2, 'd') + '\0'),
         true,
         {std::string(limit / 2, 'd'), std::string(limit / 2, 'd'), std::string(limit / 2, 'd')}},
    };
    for (const auto& c : cases) {
        ConversationMessageReader reader;
        bool accepted = true;
        for (const std::string& chunk : c.chunks)
            accepted = reader.Append(chunk) && accepted;
        std::vector<std::string> messages;
        while (auto message = reader.Next())
            messages.push_back(*message);
        EXPECT_EQ(accepted, c.accepted) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
        if (!c.accepted) {
            // Nothing more is taken from that connection.
            EXPECT_FALSE(reader.Append(std::string("PRINT\r\n") + '\0')) << c.name;
            EXPECT_FALSE(reader.Next()) << c.name;
        }
    }
}

TEST(ConversationServerName, OnlyAFreeNameOrTheUsersOwnSocketIsUsed)
{
    TempFolder folder;
    const std::string socketPath = folder.File("own.sock");
    // A real Unix socket is bound at socketPath, so a socket file owned by this user exists there.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // strcpy needs room in sun_path for the path and its terminating NUL.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    TempFolder::WriteAll(folder.File("plain"), "not a socket");
    // A symbolic link that points to this same own socket, yet it must be refused.
    std::filesystem::create_symlink(socketPath, folder.File("link"));

    EXPECT_TRUE(IsFreeOrOwnServerName(folder.File("nothing")));
    EXPECT_TRUE(IsFreeOrOwnServerName(socketPath));
    EXPECT_FALSE(IsFreeOrOwnServerName(folder.File("plain")));
    // A link could lead anywhere, another user's socket included.
    EXPECT_FALSE(IsFreeOrOwnServerName(folder.File("link")));
    ::close(fd);
}

} // namespace
