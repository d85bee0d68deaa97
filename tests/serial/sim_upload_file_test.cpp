// The simulator's upload file on a virtual clock: what a test or a demo sees
// of an upload, and what the log says about it.
#include "tests/support/temp_folder.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/upload_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A marker that no upload file content can equal, so a case can tell "no file at all" from an
// empty file, which reads as "".
const std::string kAbsent = "(no file)";

// Folds existence and content into one string, so each case compares both with a single EXPECT_EQ.
std::string FileState(const std::string& path)
{
    return std::filesystem::exists(path) ? TempFolder::ReadAll(path) : kAbsent;
}

// The names in the folder, so a temporary file left behind shows.
std::string Listing(const TempFolder& folder)
{
    // Each name is followed by a space, so one upload file lists as "uploaded.txt " and an empty
    // folder as "".
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names += entry.path().filename().string() + " ";
    return names;
}

// Members are initialised in declaration order, so session is built from model and options before
// the constructor body sets the upload file and capacity and calls ConfigureModel.
struct Sim {
    Sim(const std::string& uploadFile, int capacity = 1000)
    {
        options.pacing = false;
        options.uploadFile = uploadFile;
        options.capacity = capacity;
        ConfigureModel(model, options);
    }
    // Sends each command with its CR at 9600 baud; returns the replies.
    std::string Send(const std::vector<std::string>& commands)
    {
        std::string replies;
        for (const std::string& c : commands) {
            session.Receive(c + "\r", 0, 9600);
            replies += session.TakeDue(0);
        }
        return replies;
    }
    SimOptions options;
    AnalyserModel model;
    SimSession session{model, options};
};

TEST(SimUploadFile, HoldsExactlyTheLinesTakenSinceTheLastW304)
{
    // Each case gives the commands in order, the analyser's capacity in lines and the exact bytes
    // expected in the file, or kAbsent when none may exist.
    const struct {
        const char* name;
        std::vector<std::string> commands;
        int capacity;
        std::string file;
    } cases[] = {
        {"nothing sent", {"W904", "R002", "R000", "R301", "W306"}, 1000, kAbsent},
        {"upload begun, none taken", {"W304"}, 1000, ""},
        {"upload begun and ended, none taken", {"W304", "W306"}, 1000, ""},
        {"three lines, CP1252 bytes as they came",
         {"W304", "W305100234;M\xFCller Hans;01;",
          "W305100235;B\xE4"
          "ckerei \x80\x9F;02",
          "W305;;"},
         1000,
         "100234;M\xFCller Hans;01;\r\n100235;B\xE4"
         "ckerei \x80\x9F;02\r\n;;\r\n"},
        {"an empty line", {"W304", "W305"}, 1000, "\r\n"},
        {"memory full after two", {"W304", "W305a", "W305b", "W305c", "W306"}, 2, "a\r\nb\r\n"},
        {"no room at all", {"W304", "W305a"}, 0, ""},
        {"W306 leaves the lines", {"W304", "W305a", "W306", "R301"}, 1000, "a\r\n"},
        {"W304 starts over and the file shrinks",
         {"W304", "W305a long first line", "W305another long line", "W304", "W305x"},
         1000,
         "x\r\n"},
        {"W305 without a W304 before it", {"W305a"}, 1000, "a\r\n"},
    };
    // A fresh folder per case keeps a file from one case out of the next; the listing check also
    // catches a temporary file left beside uploaded.txt.
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.File("uploaded.txt");
        Sim sim(path, c.capacity);
        sim.Send(c.commands);
        EXPECT_EQ(FileState(path), c.file) << c.name;
        // Exactly the upload file or nothing: no second name may appear.
        EXPECT_EQ(Listing(folder), c.file == kAbsent ? "" : "uploaded.txt ") << c.name;
    }
}

TEST(SimUploadFile, LfAndNulBytesAreNoPartOfALine)
{
    TempFolder folder;
    const std::string path = folder.File("uploaded.txt");
    Sim sim(path);
    // The length is given because the literal holds a NUL, which would end the string early; the
    // 16 bytes yield "abc", so the LF after W304, the LF and the NUL are all dropped.
    sim.session.Receive(std::string("W304\r\nW305a\nb\0c\r", 16), 0, 9600);
    EXPECT_EQ(FileState(path), "abc\r\n");
}

TEST(SimUploadFile, CommandsTheAnalyserDidNotHearLeaveItAlone)
{
    TempFolder folder;
    const std::string path = folder.File("uploaded.txt");
    Sim sim(path);
    sim.Send({"W304", "W305a"});
    // At 115200 against the analyser's 9600 this line is not heard, so "noise" must not reach the
    // file.
    sim.session.Receive("W305noise\r", 0, 115200); // another speed than the analyser's
    // While silent, W304 is ignored as well; otherwise it would empty the file and the check below
    // would fail.
    sim.model.faults.silent = true;
    sim.Send({"W305silent", "W304"});
    EXPECT_EQ(FileState(path), "a\r\n");
    // The model's own list of lines agrees with the file.
    EXPECT_EQ(sim.model.UploadedLines(), std::vector<std::string>{"a"});
}

TEST(SimUploadFile, TheLogSaysWhatEachUploadCommandDid)
{
    TempFolder folder;
    Sim sim(folder.File("uploaded.txt"), 1);
    // The options change after construction, so ConfigureModel runs again; with capacity 1, W305b
    // is refused and its reply dropped, leaving four replies for five commands.
    sim.options.lostReplies = {{"W305b"}};
    ConfigureModel(sim.model, sim.options);
    EXPECT_EQ(sim.Send({"R000", "W304", "W305a", "W305b", "W306"}), "OK\rOK\rOK\rOK\r")
        << "the X is lost";
    std::string notes;
    for (const auto& entry : sim.session.TakeLog())
        notes += entry.text + ": " + entry.note + "\n";
    EXPECT_EQ(notes, "R000: \n"
                     "W304: upload begun\n"
                     "W305a: upload line 1\n"
                     "W305b: memory full, reply lost\n"
                     "W306: customers in the store: 1\n");
}

TEST(SimUploadFile, AFileThatCannotBeWrittenIsLoggedAndTheAnalyserGoesOn)
{
    TempFolder folder;
    // The parent folder does not exist, so every write of the file fails.
    const std::string path = folder.File("no-such-folder/uploaded.txt");
    Sim sim(path);
    EXPECT_EQ(sim.Send({"W304", "W305a", "W306"}), "OK\rOK\rOK\r");
    const auto log = sim.session.TakeLog();
    ASSERT_EQ(log.size(), 3u);
    // rfind with position 0 tests that the note begins with this text.
    EXPECT_EQ(log[1].note.rfind("upload line 1, upload file not written: " + path, 0), 0u)
        << log[1].note;
    // The failed write does not stop the store from taking the customer.
    EXPECT_EQ(sim.model.store.customers.size(), 1u);
    EXPECT_EQ(Listing(folder), "");
}

// RemoveUploadFile succeeds when the file is gone or was never there, and fails with the path in
// its error for a folder, which it leaves standing.
TEST(SimUploadFile, AFileOfAnEarlierRunIsRemovedButNeverAFolder)
{
    TempFolder folder;
    const std::string old = folder.File("uploaded.txt");
    TempFolder::WriteAll(old, "stale\r\n");
    std::string error;
    EXPECT_TRUE(RemoveUploadFile(old, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(RemoveUploadFile(old, error)) << "none there is fine: " << error;

    const std::string dir = folder.File("a-folder");
    std::filesystem::create_directory(dir);
    EXPECT_FALSE(RemoveUploadFile(dir, error));
    EXPECT_NE(error.find(dir), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

} // namespace
