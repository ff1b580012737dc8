#pragma once

#include <string>

#include "ChildProcess.h"

// A directory of the test's own (mode 0700), removed with all it holds when this goes.
class PrivateDir {
  public:
    PrivateDir();
    ~PrivateDir();
    PrivateDir(const PrivateDir&) = delete;
    PrivateDir& operator=(const PrivateDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A private X server (Xvfb) on the first free display number; it ends with this object, or
// earlier when a test kills it.
class PrivateDisplay {
  public:
    struct Options {
        int width = 1024;
        int height = 768;
        int screens = 1;  // each width x height x 24
        // An authority file: when given, the server refuses every client without its cookie.
        std::string cookies;
    };
    bool start(std::string* why, const Options& options);
    bool start(std::string* why) { return start(why, Options{}); }
    const std::string& name() const { return name_; }  // ":N"
    ChildProcess& process() { return xvfb_; }

  private:
    PrivateDir dir_;
    ChildProcess xvfb_;
    std::string name_;
};

// A private PulseAudio server whose default sink is a silent one (sinkName), listening at a
// socket in its own directory; it ends with this object, or earlier when a test kills it.
class PrivateSoundServer {
  public:
    static constexpr const char* sinkName = "kivotrin_null";
    // Returns once the server answers clients, with the silent sink as the default.
    bool start(std::string* why);
    std::string address() const { return "unix:" + dir_.path() + "/pulse.sock"; }
    const std::string& directory() const { return dir_.path(); }
    ChildProcess& process() { return pulse_; }

  private:
    PrivateDir dir_;
    ChildProcess pulse_;
};
