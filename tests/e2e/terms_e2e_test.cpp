// A fresh installation started by the office software with no screen: the
// terms of use are not yet accepted and nobody can type the "OK". The program
// must say what to do in one line and end by itself with its own status,
// instead of waiting for ever.
#include "tests/e2e/end_to_end.h"

#include <sstream>

namespace {

const std::string kTermsLine =
    "Error: Die Nutzungsbestimmungen sind nicht angenommen: bitte das Programm einmal am "
    "Bildschirm starten und die Bestimmungen mit \"OK\" annehmen";

std::vector<std::string> ProgramsOwnLines(const std::string& standardError)
{
    std::vector<std::string> lines;
    std::istringstream in(standardError);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("This plugin does not support ", 0) != 0)
            lines.push_back(line);
    return lines;
}

TEST_F(EndToEnd, AFirstStartWithoutAScreenRefusesWithOneLineAndStatusTen)
{
    const struct {
        const char* name;
        const char* ini; // null: no TRANZOR.INI at all
        QStringList args;
    } cases[] = {
        {"no settings file, started by hand", nullptr, {}},
        {"a receive run asked for", "[Main]\r\nComport=1\r\nDisclaim=0\r\n", {"/E3", "VOM.DAT"}},
    };
    for (const auto& c : cases) {
        const std::string ini = folder_.HomeFile("TRANZOR.INI");
        if (c.ini != nullptr)
            WriteBytes(ini, c.ini);
        StartProgram(c.args);
        ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << c.name << ": still waiting";
        EXPECT_EQ(program_->ExitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(program_->ExitCode(), 10) << c.name;
        // The one line of the program's own; the rest is the offscreen
        // platform's notes about what it cannot do.
        EXPECT_EQ(ProgramsOwnLines(program_->Stderr()), (std::vector<std::string>{kTermsLine}))
            << c.name;
        EXPECT_EQ(ReadBytes(ini), c.ini != nullptr ? c.ini : "<missing>") << c.name;
        EXPECT_FALSE(FileThere(OutputFile())) << c.name;
        program_.reset();
    }
}

TEST_F(EndToEnd, AcceptedTermsLetAStartWithoutAScreenGoOn)
{
    WriteBytes(folder_.HomeFile("TRANZOR.INI"), "[Main]\r\nDisclaim=1\r\n");
    // An unknown switch ends the start-up by itself, after its box.
    StartProgram({"/S2"});
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs));
    EXPECT_EQ(program_->ExitCode(), 0);
    EXPECT_EQ(program_->MessageBoxes(),
              (std::vector<std::string>{"Info: Parameter /S2 nicht bekannt"}));
}

} // namespace
