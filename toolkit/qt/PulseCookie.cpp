#include "PulseCookie.h"

#include <pulse/context.h>
#include <pwd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace toolkit {

namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The home folder as libpulse finds it: HOME, else the password database.
fs::path home() {
    if (const std::string h = environment("HOME"); !h.empty()) {
        return h;
    }
    const passwd* me = getpwuid(getuid());
    return me && me->pw_dir ? fs::path(me->pw_dir) : fs::path();
}

// libpulse's configuration folder: $XDG_CONFIG_HOME/pulse, else ~/.config/pulse.
fs::path configFolder() {
    const std::string xdg = environment("XDG_CONFIG_HOME");
    return xdg.empty() ? home() / ".config" / "pulse" : fs::path(xdg) / "pulse";
}

bool isThere(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

// Whether a client.conf file (or one of its .d folder) names a cookie file.
bool namesACookieFile(const fs::path& conf) {
    static const std::regex key(R"(^\s*cookie-file\s*=)");
    std::vector<fs::path> files{conf};
    std::error_code error;
    const fs::path dropIns = conf.string() + ".d";
    for (fs::directory_iterator it(dropIns, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".conf") {
            files.push_back(it->path());
        }
    }
    for (const fs::path& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, key)) {
                return true;
            }
        }
    }
    return false;
}

// Every cookie that libpulse would read before it makes one: the environment's, a client
// configuration's (any that libpulse may read), and the two default files.
bool playerHasACookie() {
    if (!environment("PULSE_COOKIE").empty()) {
        return true;
    }
    std::vector<fs::path> confs{configFolder() / "client.conf", home() / ".pulse" / "client.conf",
                                "/etc/pulse/client.conf"};
    if (const std::string given = environment("PULSE_CLIENTCONFIG"); !given.empty()) {
        confs.emplace_back(given);
    }
    if (const std::string path = environment("PULSE_CONFIG_PATH"); !path.empty()) {
        confs.push_back(fs::path(path) / "client.conf");
    }
    for (const fs::path& conf : confs) {
        if (namesACookieFile(conf)) {
            return true;
        }
    }
    return isThere(configFolder() / "cookie") || isThere(home() / ".pulse-cookie");
}

// A made-up cookie of libpulse's length in a file of memory only, open for the program's life
// (libpulse reads it each time it connects); empty if there is none.
const std::string& madeUpCookie() {
    static const std::string path = [] {
        constexpr std::size_t kCookieLength = 256;  // libpulse's PA_NATIVE_COOKIE_LENGTH
        const int fd = memfd_create("sound-cookie", MFD_CLOEXEC);
        if (fd < 0) {
            return std::string();
        }
        std::random_device random;
        std::vector<unsigned char> cookie(kCookieLength);
        for (unsigned char& byte : cookie) {
            byte = static_cast<unsigned char>(random());
        }
        if (write(fd, cookie.data(), cookie.size()) != static_cast<ssize_t>(cookie.size())) {
            close(fd);
            return std::string();
        }
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

}  // namespace

void keepCookieUnwritten(pa_context* context) {
    if (!playerHasACookie() && !madeUpCookie().empty()) {
        pa_context_load_cookie_from_file(context, madeUpCookie().c_str());
    }
}

}  // namespace toolkit
