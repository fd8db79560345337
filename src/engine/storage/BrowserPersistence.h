#pragma once

#include <functional>
#include <string_view>

namespace engine {

// In the browser the save file lives in memory under /save; this copies that folder to IndexedDB
// (FS.syncfs) so a reload finds it. Called after every successful save. Returns at once: the copy
// finishes later, and a failed copy is logged (the next save copies the whole folder again).
// Outside the browser it does nothing: there the store's own commit is already on disk.
void PersistBrowserStorage();

// The rule behind PersistBrowserStorage: one copy in flight at a time; requests made while one runs
// start exactly one more after it, since that copy takes in every change made before it starts.
class PersistQueue {
public:
    // Starts one copy; the copy must end with a call to Finished(), possibly from inside start.
    using Starter = std::function<void()>;
    explicit PersistQueue(Starter start) : start_(std::move(start)) {}

    void Request();
    // `error` is the browser's reason when ok is false; logged as an error.
    void Finished(bool ok, std::string_view error);

    bool busy() const { return busy_; }
    bool pending() const { return pending_; }
    int started() const { return started_; }
    int failed() const { return failed_; }

private:
    void Run();

    Starter start_;
    bool busy_ = false;
    bool pending_ = false;
    bool starting_ = false;
    int started_ = 0;
    int failed_ = 0;
};

}  // namespace engine
