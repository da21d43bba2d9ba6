#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace taviro {

namespace signal_detail {

// The handlers of one signal. A connection holds it weakly, so that a connection outliving its
// signal disconnects nothing, and a signal outliving its connection calls nothing of it.
template <typename Handler> struct Slots {
    struct Entry {
        std::uint64_t Id;
        std::shared_ptr<Handler> Call;
    };
    std::vector<Entry> Entries;
    std::uint64_t NextId = 1;

    void Remove(std::uint64_t id) {
        std::erase_if(Entries, [id](const Entry& entry) { return entry.Id == id; });
    }
};

} // namespace signal_detail

// A handler's place in a signal or a hook: moving it moves the place, destroying it (or
// Disconnect) takes the handler out. Whichever of the two dies first, nothing dangles.
class Connection {
public:
    Connection() = default;
    template <typename Handler>
    Connection(const std::shared_ptr<signal_detail::Slots<Handler>>& handlers, std::uint64_t id)
        : disconnect_([weak = std::weak_ptr(handlers), id] {
              if (const auto alive = weak.lock()) {
                  alive->Remove(id);
              }
          }) {}
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (auto disconnect = std::exchange(disconnect_, {})) {
            disconnect();
        }
    }
    bool IsConnected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// Tells every connected handler, in the order of connecting. A handler may disconnect itself or
// another one while it runs; one disconnected before its turn is not called.
template <typename... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Handler handler) {
        const std::uint64_t id = handlers_->NextId++;
        handlers_->Entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Connection(handlers_, id);
    }

    bool Empty() const { return handlers_->Entries.empty(); }

    void operator()(Args... args) const {
        // A copy, so that handlers may connect and disconnect while the signal runs.
        const auto entries = handlers_->Entries;
        for (const auto& entry : entries) {
            if (IsStillConnected(entry.Id)) {
                (*entry.Call)(args...);
            }
        }
    }

private:
    bool IsStillConnected(std::uint64_t id) const {
        for (const auto& entry : handlers_->Entries) {
            if (entry.Id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<signal_detail::Slots<Handler>> handlers_ =
        std::make_shared<signal_detail::Slots<Handler>>();
};

template <typename Signature> class Hook;

// One handler that answers a question, such as the dialog that shows a window's logic. Connecting
// a handler replaces the one before it until the new connection ends, which brings the previous
// one back.
template <typename Result, typename... Args> class Hook<Result(Args...)> {
public:
    using Handler = std::function<Result(Args...)>;

    Hook() = default;
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    [[nodiscard]] Connection Connect(Handler handler) {
        const std::uint64_t id = handlers_->NextId++;
        handlers_->Entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Connection(handlers_, id);
    }

    bool IsConnected() const { return !handlers_->Entries.empty(); }

    // The latest handler's answer; the caller checks IsConnected first.
    Result operator()(Args... args) const {
        // Held while it runs, so that the handler may disconnect itself.
        const std::shared_ptr<Handler> call = handlers_->Entries.back().Call;
        return (*call)(args...);
    }

private:
    std::shared_ptr<signal_detail::Slots<Handler>> handlers_ =
        std::make_shared<signal_detail::Slots<Handler>>();
};

} // namespace taviro
