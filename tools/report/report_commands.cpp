/*
 * Turns one transaction's text into jobs. Each line has its leading blanks stripped and its
 * command word upper-cased and matched. PAR, COPIES and PRINT settle into a pending job, and each
 * Execute completes that job and appends it. Lines that fail become problems, capped at
 * kMaxProblems, with a count of the rest appended.
 */
#include "tools/report/report_commands.h"

#include "text/text_helpers.h"
#include "tools/report/text_lines.h"

#include <charconv>

namespace {

// The command word (upper-cased) and what follows the blank after it.
void SplitCommand(std::string_view line, std::string& word, std::string_view& argument)
{
    // Only a blank separates the word from the argument, so "Execute Disclaim.PFM" gives "EXECUTE"
    // and "Disclaim.PFM". A line without a blank has an empty argument.
    const size_t blank = line.find(' ');
    word = UpperAsciiLetters(line.substr(0, blank));
    argument = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
}

std::string_view Trimmed(std::string_view text)
{
    return TrimView(text, " \t");
}

// A line quoted in a problem, cut to what a box can show.
std::string Quoted(std::string_view line)
{
    constexpr size_t kShown = 60;
    line = Trimmed(line);
    // A trimmed line longer than 60 characters is cut to 60 and followed by "...".
    return line.size() <= kShown ? std::string(line) : std::string(line.substr(0, kShown)) + "...";
}

} // namespace

ReportCommands ParseReportCommands(std::string_view text)
{
    ReportCommands result;
    ReportJob next;
    int number = 0;
    size_t problems = 0;
    // Counts every problem but keeps only the first kMaxProblems texts.
    const auto problem = [&](std::string text) {
        if (++problems <= kMaxProblems)
            result.problems.push_back(std::move(text));
    };
    for (const std::string_view raw : SplitLines(text)) {
        ++number;
        std::string_view line = raw;
        // Only leading blanks and tabs are removed here; trailing ones stay on the line, so a PAR
        // value keeps them.
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (Trimmed(line).empty())
            continue;
        std::string word;
        std::string_view argument;
        SplitCommand(line, word, argument);
        // Line numbers count empty lines too, so they match the sender's text.
        const std::string at = "line " + std::to_string(number) + ": ";
        if (word == "PAR") {
            // The value as sent: blanks inside and after it are the caller's.
            next.parameters.emplace_back(argument);
        } else if (word == "COPIES") {
            const std::string_view digits = Trimmed(argument);
            int copies = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), copies);
            // The whole trimmed argument must be digits forming a value from 1 to kMaxCopies.
            // "12a", "0" and "1000" are problems and leave any earlier COPIES in force.
            if (error != std::errc() || end != digits.data() + digits.size() || copies < 1 ||
                copies > kMaxCopies)
                problem(at + "COPIES needs a number from 1 to " + std::to_string(kMaxCopies) +
                        ": " + Quoted(line));
            else
                next.copies = copies;
        } else if (word == "PRINT" && Trimmed(argument).empty()) {
            // PRINT with anything after it, or an Execute without a file, falls through to "not
            // understood".
            next.print = true;
        } else if (word == "EXECUTE" && !Trimmed(argument).empty()) {
            next.layout = std::string(Trimmed(argument));
            // A job beyond kMaxJobs is reported and dropped. The pending settings are still reset
            // below, so they do not pass on to the next Execute.
            if (result.jobs.size() < kMaxJobs)
                result.jobs.push_back(std::move(next));
            else
                problem(at + "more than " + std::to_string(kMaxJobs) +
                        " layouts in one transaction, left out: " + Quoted(argument));
            next = ReportJob();
        } else {
            problem(at + "not understood: " + Quoted(line));
        }
    }
    // Example: with 15 problems the list holds ten texts followed by "and 5 more problems".
    if (problems > kMaxProblems)
        result.problems.push_back("and " + std::to_string(problems - kMaxProblems) +
                                  " more problems");
    return result;
}
