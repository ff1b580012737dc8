// The program with no platform: it plays for the seconds given on its command line (1 by
// default) on the real clock, then prints the texts of its window, one a line, and ends.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "NullFrontEnd.h"
#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"

namespace toolkit::null {

namespace {

// Prints the form's caption first, then those of its labels and buttons in component order;
// components of other types are passed over.
void printTexts(const TForm& form) {
    std::printf("%s: %s\n", form.Name().c_str(), form.Caption().c_str());
    for (const auto& component : form.Components()) {
        if (const auto* label = dynamic_cast<const TLabel*>(component.get())) {
            std::printf("%s: %s\n", label->Name().c_str(), label->Caption().c_str());
        } else if (const auto* button = dynamic_cast<const TButton*>(component.get())) {
            std::printf("%s: %s\n", button->Name().c_str(), button->Caption().c_str());
        }
    }
}

class NullPlatform final : public Platform {
  public:
    explicit NullPlatform(std::chrono::milliseconds playFor) : playFor_(playFor) {}

    // Sleeps until the next wake-up or the end of play, whichever comes first, runs what is due,
    // and starts again. The end is fixed once at the start, so wake-ups cannot prolong the run.
    int run() override {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + playFor_;
        while (true) {
            const auto next = nextWakeUp();
            const Clock::time_point wakeAt = next ? std::min(*next, until) : until;
            std::this_thread::sleep_until(wakeAt);
            // With 1 second to play and the next wake-up at 1.2 seconds, the sleep ends at 1
            // second and the loop stops. A wake-up falling exactly on the end is not run either.
            if (wakeAt == until) {
                break;
            }
            // The clock is read again because a sleep may overrun; wake-ups that fell due
            // meanwhile are then served in the same pass.
            wakeDue(Clock::now());
        }
        for (const TForm* form : shownForms()) {
            printTexts(*form);
        }
        std::fflush(stdout);
        return 0;
    }
    int end(int status) override { return status; }

  private:
    std::chrono::milliseconds playFor_;
};

}  // namespace

}  // namespace toolkit::null

namespace toolkit::frontend {

std::unique_ptr<Platform> openPlatform(int& argc, char** argv, const std::string& /*appId*/) {
    double seconds = 1;
    if (argc > 1) {
        const std::string_view arg = argv[1];
        const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), seconds);
        // The number must use up the whole argument: "2.5" is taken, while "2x" leaves a rest and
        // ends the program with status 2.
        if (error != std::errc{} || end != arg.data() + arg.size() || seconds < 0 ||
            seconds > 86400) {
            std::fprintf(stderr, "%s: the time to play must be seconds from 0 to 86400, not %s\n",
                         argv[0], argv[1]);
            std::exit(2);
        }
    }
    // Fractions of a millisecond are cut off: 1.5 gives 1500 ms, 0.0005 gives 0.
    return std::make_unique<null::NullPlatform>(
        std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
}

}  // namespace toolkit::frontend
