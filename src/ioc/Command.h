#pragma once

namespace ioc {

// Optional base of a command. A command is created, injected and executed on each dispatch of its
// signal and destroyed when Execute returns, unless it calls Retain() (for instance to wait for a
// later signal). A retained command calls Release() when it is done; the binder then frees it at
// a point where none of its methods can be running (once per frame from the context view, and when
// the context dies). A command that never releases lives as long as its context.
class Command {
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    void Retain() { retained_ = true; }
    void Release() { retained_ = false; }
    bool retained() const { return retained_; }

private:
    bool retained_ = false;
};

}  // namespace ioc
