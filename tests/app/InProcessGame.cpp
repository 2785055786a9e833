/*
 * Calls the program's main function inside the test's process and gathers everything it writes in
 * one string. Both of the program's streams and a log sink that is registered for the length of
 * the run feed the same buffer, which keeps messages and log lines in the order they were written.
 */
#include "app/InProcessGame.h"

#include <sstream>
#include <string_view>

#include "app/Run.h"
#include "platform/core/Log.h"
#include "platform/core/LogSink.h"

namespace testing_support {

namespace {

// The log's lines in the console's form, into the run's output (the tests silence the console).
class ConsoleCopy final : public platform::LogSink {
public:
    // Registration lasts as long as the object. Copying is deleted because a copy's destructor
    // would call RemoveSink for a sink that was not added.
    explicit ConsoleCopy(std::ostream& out) : _out(out) { platform::Log::AddSink(this); }
    ~ConsoleCopy() override { platform::Log::RemoveSink(this); }
    ConsoleCopy(const ConsoleCopy&) = delete;
    ConsoleCopy& operator=(const ConsoleCopy&) = delete;

    void Write(platform::LogLevel level, std::string_view text) override {
        // Info lines go out bare; other levels get their name in front, as in "error: ...".
        if (level != platform::LogLevel::Info) {
            _out << platform::ToString(level) << ": ";
        }
        _out << text << '\n';
    }

private:
    std::ostream& _out;
};

}  // namespace

GameRun RunGameInProcess(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"stormrunner"};
    for (const std::string& argument : arguments) {
        // Borrows the characters of `arguments`, which outlives the call to Main.
        argv.push_back(argument.c_str());
    }
    std::ostringstream output;
    // Declared after the stream it writes to, so it is destroyed first and the log cannot reach a
    // dead stream.
    const ConsoleCopy console(output);
    const int status = app::Main(static_cast<int>(argv.size()), argv.data(), output, output);
    return {status, output.str()};
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Without a final newline `end` is npos, and the count is then large enough for substr to
        // take the rest of the text.
        const std::string line = text.substr(start, end - start);
        if (line.find(fragment) != std::string::npos) {
            lines.push_back(line);
        }
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

}  // namespace testing_support
