#include "PulseCookie.h"

#include <dirent.h>
#include <fcntl.h>
#include <pulse/context.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Plain POSIX calls and strings: the streams, regular expressions and paths of the C++
// library would set up its locales, some hundreds of kilobytes of the program's memory.
namespace toolkit {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The home folder as libpulse finds it: HOME, else the password database.
std::string home() {
    if (std::string h = environment("HOME"); !h.empty()) {
        return h;
    }
    const passwd* me = getpwuid(getuid());
    return me && me->pw_dir ? std::string(me->pw_dir) : std::string();
}

std::string inFolder(const std::string& folder, std::string_view name) {
    return folder.empty() || folder.back() == '/' ? folder + std::string(name)
                                                  : folder + '/' + std::string(name);
}

// libpulse's configuration folder: $XDG_CONFIG_HOME/pulse, else ~/.config/pulse.
std::string configFolder() {
    const std::string xdg = environment("XDG_CONFIG_HOME");
    return xdg.empty() ? inFolder(inFolder(home(), ".config"), "pulse") : inFolder(xdg, "pulse");
}

bool isThere(const std::string& path) {
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

// The whole file, or nothing where it cannot be read.
std::string contents(const std::string& path) {
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// A line that sets the cookie-file key, blanks allowed around the key.
bool setsCookieFile(std::string_view line) {
    constexpr std::string_view kKey = "cookie-file";
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) {
        ++i;
    }
    if (line.substr(i, kKey.size()) != kKey) {
        return false;
    }
    i += kKey.size();
    while (i < line.size() && isBlank(line[i])) {
        ++i;
    }
    return i < line.size() && line[i] == '=';
}

// Whether a client.conf file (or one of its .d folder) names a cookie file.
bool namesACookieFile(const std::string& conf) {
    std::vector<std::string> files{conf};
    if (DIR* dropIns = opendir((conf + ".d").c_str())) {
        while (const dirent* entry = readdir(dropIns)) {
            const std::string_view name = entry->d_name;
            if (name.size() > 5 && name.ends_with(".conf")) {
                files.push_back(inFolder(conf + ".d", name));
            }
        }
        closedir(dropIns);
    }
    for (const std::string& file : files) {
        const std::string text = contents(file);
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            if (setsCookieFile(std::string_view(text).substr(from, end - from))) {
                return true;
            }
            from = end + 1;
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
    std::vector<std::string> confs{inFolder(configFolder(), "client.conf"),
                                   inFolder(inFolder(home(), ".pulse"), "client.conf"),
                                   "/etc/pulse/client.conf"};
    if (std::string given = environment("PULSE_CLIENTCONFIG"); !given.empty()) {
        confs.push_back(std::move(given));
    }
    if (const std::string path = environment("PULSE_CONFIG_PATH"); !path.empty()) {
        confs.push_back(inFolder(path, "client.conf"));
    }
    for (const std::string& conf : confs) {
        if (namesACookieFile(conf)) {
            return true;
        }
    }
    return isThere(inFolder(configFolder(), "cookie")) ||
           isThere(inFolder(home(), ".pulse-cookie"));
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
        std::vector<unsigned char> cookie(kCookieLength);
        if (getrandom(cookie.data(), cookie.size(), 0) != static_cast<ssize_t>(cookie.size()) ||
            write(fd, cookie.data(), cookie.size()) != static_cast<ssize_t>(cookie.size())) {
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
