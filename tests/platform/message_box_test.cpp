/*
 * Tests the message-box seam. ShowInfo, ShowError, AskYesNo and ShowPlain either go to an
 * installed answerer, which receives the kind and the CP1252 text and supplies the answer. Without
 * one, each call writes a single UTF-8 line to standard error on the offscreen platform and takes
 * the default button. StderrCapture redirects descriptor 2 to a temporary file for each check, and
 * the fixture removes any answerer after every test.
 */
#include "platform/qt/message_box.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Catches what is written to file descriptor 2 while it lives.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile())
    {
        // Flushes pending stderr output first, so text written before the capture does not end up
        // in the file.
        std::fflush(stderr);
        // Keeps a copy of the real descriptor 2 so that Stop can put it back.
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture()
    {
        Stop();
        std::fclose(file_);
    }
    std::string Stop()
    {
        // Restores only once: saved_ becomes -1 after the first call, so the destructor's Stop
        // just rereads the file.
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
        }
        std::string text;
        // Reads from the start, since the writes through descriptor 2 left the shared position at
        // the end.
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
};

struct Call {
    MessageKind kind;
    std::string text;
};

class MessageSeam : public testing::Test {
protected:
    // Clearing the answerer here means a lambda that captured a finished test's locals is never
    // called again.
    void TearDown() override { SetMessageAnswerer({}); }
};

TEST_F(MessageSeam, InstalledAnswererSeesEveryBoxAndAnswersTheQuestion)
{
    std::vector<Call> calls;
    bool answer = false;
    SetMessageAnswerer([&](MessageKind kind, const std::string& text) {
        calls.push_back({kind, text});
        return answer;
    });

    StderrCapture capture;
    ShowInfo("Daten \xFC"
             "bertragen");
    ShowError("Fehler");
    EXPECT_FALSE(AskYesNo("Speichern?"));
    answer = true;
    EXPECT_TRUE(AskYesNo("Nochmal?"));
    ShowPlain("Program already running!");
    EXPECT_EQ(capture.Stop(), "") << "an answered box is not also written out";

    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, MessageKind::Info);
    EXPECT_EQ(calls[0].text, "Daten \xFC"
                             "bertragen");
    EXPECT_EQ(calls[1].kind, MessageKind::Error);
    EXPECT_EQ(calls[1].text, "Fehler");
    EXPECT_EQ(calls[2].kind, MessageKind::Question);
    EXPECT_EQ(calls[2].text, "Speichern?");
    EXPECT_EQ(calls[3].kind, MessageKind::Question);
    EXPECT_EQ(calls[4].kind, MessageKind::Plain);
    EXPECT_EQ(calls[4].text, "Program already running!");
}

TEST_F(MessageSeam, SetReturnsThePreviousAnswerer)
{
    int firstCalls = 0;
    // No answerer is installed yet, so the first set returns an empty one.
    EXPECT_FALSE(SetMessageAnswerer([&](MessageKind, const std::string&) {
        ++firstCalls;
        return true;
    }));
    MessageAnswerer previous =
        SetMessageAnswerer([](MessageKind, const std::string&) { return false; });
    ASSERT_TRUE(previous);
    EXPECT_FALSE(AskYesNo("?"));
    // Putting the saved answerer back restores the first lambda; its count of 1 shows it ran for
    // exactly one question.
    SetMessageAnswerer(previous);
    EXPECT_TRUE(AskYesNo("?"));
    EXPECT_EQ(firstCalls, 1);
}

struct OffscreenCase {
    const char* name;
    std::function<bool()> show; // returns the box's answer (false for OK-only boxes)
    std::string line;           // UTF-8
    bool answer;
};

// Without an answerer the offscreen platform gets one line per box on
// standard error, and the box's default button.
TEST_F(MessageSeam, OffscreenWritesOneLineAndTakesTheDefaultButton)
{
    // The line carries the text converted from CP1252 to UTF-8, with each line break, whether CR,
    // CR LF or LF, turned into a vertical bar between spaces. A question answers yes, and the
    // other boxes give false.
    const OffscreenCase cases[] = {
        {"info",
         [] {
             ShowInfo("Me\xDF"
                      "ger\xE4t bereit");
             return false;
         },
         "Info: Meßgerät bereit\n", false},
        {"error",
         [] {
             ShowError("Preis 5 \x80 \x96 \x84zu hoch\x93");
             return false;
         },
         "Error: Preis 5 € – „zu hoch“\n", false},
        {"question defaults to yes", [] { return AskYesNo("Einstellungen speichern?"); },
         "Question: Einstellungen speichern?\n", true},
        {"plain",
         [] {
             ShowPlain("Programm l\xE4uft schon auf diesem Arbeitsplatz!");
             return false;
         },
         "Message: Programm läuft schon auf diesem Arbeitsplatz!\n", false},
        {"lines separated by CR alone",
         [] {
             ShowInfo("Tranzor\rVersion 1.4.8\rVelmor");
             return false;
         },
         "Info: Tranzor | Version 1.4.8 | Velmor\n", false},
        {"lines separated by CR LF and LF",
         [] {
             ShowError("Datei fehlt:\r\nVOM.DAT\nBitte pr\xFC"
                       "fen");
             return false;
         },
         "Error: Datei fehlt: | VOM.DAT | Bitte prüfen\n", false},
        {"empty text",
         [] {
             ShowInfo("");
             return false;
         },
         "Info: \n", false},
    };
    for (const OffscreenCase& c : cases) {
        StderrCapture capture;
        // show runs while the capture is active, so the line it writes is compared exactly,
        // newline included.
        const bool answer = c.show();
        EXPECT_EQ(capture.Stop(), c.line) << c.name;
        EXPECT_EQ(answer, c.answer) << c.name;
    }
}

TEST_F(MessageSeam, RemovingTheAnswererRestoresTheOffscreenLine)
{
    SetMessageAnswerer([](MessageKind, const std::string&) { return false; });
    // Setting an empty answerer removes the one installed, so the next box writes its line again
    // and takes its default.
    SetMessageAnswerer({});
    StderrCapture capture;
    EXPECT_TRUE(AskYesNo("Weiter?"));
    EXPECT_EQ(capture.Stop(), "Question: Weiter?\n");
}

} // namespace
