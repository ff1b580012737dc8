#include "MessageLoop.h"

#include <algorithm>
#include <vector>

namespace toolkit::win32 {

namespace {

std::vector<Waitable*>& waitables() {
    static std::vector<Waitable*> all;
    return all;
}

std::vector<AfterServing*>& afterServing() {
    static std::vector<AfterServing*> all;
    return all;
}

// Calls f on each of the list that is still in it when its turn comes: a handler may add or
// remove.
template <typename T, typename F>
void forEachStillListed(std::vector<T*>& list, F f) {
    const auto now = list;
    for (T* item : now) {
        if (std::find(list.begin(), list.end(), item) != list.end()) {
            f(*item);
        }
    }
}

void runAfterServing() {
    forEachStillListed(afterServing(), [](AfterServing& work) { work.served(); });
}

}  // namespace

void addWaitable(Waitable& waitable) {
    waitables().push_back(&waitable);
}

void removeWaitable(Waitable& waitable) {
    std::erase(waitables(), &waitable);
}

void addAfterServing(AfterServing& work) {
    afterServing().push_back(&work);
}

void removeAfterServing(AfterServing& work) {
    std::erase(afterServing(), &work);
}

void serveSignalled() {
    forEachStillListed(waitables(), [](Waitable& w) {
        if (WaitForSingleObject(w.handle(), 0) == WAIT_OBJECT_0) {
            w.signalled();
        }
    });
    runAfterServing();
}

int runMessageLoop() {
    std::vector<HANDLE> handles;
    for (;;) {
        handles.clear();
        for (const Waitable* w : waitables()) {
            handles.push_back(w->handle());
        }
        const auto count = static_cast<DWORD>(handles.size());
        // A signalled handle comes before waiting input; one message at a time, so that a tick
        // never waits behind a burst of them.
        const DWORD woke = MsgWaitForMultipleObjectsEx(count, handles.data(), INFINITE, QS_ALLINPUT,
                                                       MWMO_INPUTAVAILABLE);
        if (woke < WAIT_OBJECT_0 + count) {
            waitables()[woke - WAIT_OBJECT_0]->signalled();
            runAfterServing();
            continue;
        }
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                return static_cast<int>(msg.wParam);
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            runAfterServing();
        }
    }
}

}  // namespace toolkit::win32
