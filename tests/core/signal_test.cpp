#include "core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace taviro {
namespace {

TEST(Signal, CallsEveryConnectedHandlerInOrderUntilItsConnectionEnds) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Connection first =
        signal.Connect([&](int v) { calls.push_back("first " + std::to_string(v)); });
    {
        const Connection second =
            signal.Connect([&](int v) { calls.push_back("second " + std::to_string(v)); });
        signal(1);
    }
    signal(2);
    first.Disconnect();
    EXPECT_FALSE(first.IsConnected());
    EXPECT_TRUE(signal.Empty());
    signal(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
}

TEST(Signal, AMovedConnectionKeepsTheHandlerAndEndsOnce) {
    Signal<> signal;
    int calls = 0;
    std::optional<Connection> kept;
    {
        Connection connection = signal.Connect([&] { ++calls; });
        kept = std::move(connection);
        // The moved-from connection ends nothing when it goes.
    }
    signal();
    EXPECT_EQ(calls, 1);

    Connection other = signal.Connect([&] { calls += 10; });
    // Assigning over a connection ends the handler it held.
    other = std::move(*kept);
    signal();
    EXPECT_EQ(calls, 2);
    kept.reset();
    other.Disconnect();
    signal();
    EXPECT_EQ(calls, 2);
}

TEST(Signal, EitherSideMayGoFirst) {
    Connection outliving;
    {
        Signal<> signal;
        outliving = signal.Connect([] {});
    }
    // Its signal is gone: ending it touches nothing.
    outliving.Disconnect();

    auto signal = std::make_unique<Signal<>>();
    int calls = 0;
    {
        const Connection shortLived = signal->Connect([&] { ++calls; });
    }
    (*signal)();
    EXPECT_EQ(calls, 0);
    const Connection kept = signal->Connect([&] { ++calls; });
    signal.reset();
}

TEST(Signal, HandlersMayDisconnectWhileItRuns) {
    Signal<> signal;
    std::vector<std::string> calls;
    Connection second;
    Connection first = signal.Connect([&] {
        calls.emplace_back("first");
        first.Disconnect();
        second.Disconnect();
    });
    second = signal.Connect([&] { calls.emplace_back("second"); });
    const Connection third = signal.Connect([&] { calls.emplace_back("third"); });
    signal();
    signal();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

TEST(Hook, TheLatestHandlerAnswersAndItsEndBringsBackTheOneBefore) {
    Hook<int(int)> hook;
    EXPECT_FALSE(hook.IsConnected());
    const Connection program = hook.Connect([](int v) { return v + 1; });
    EXPECT_EQ(hook(1), 2);
    {
        const Connection test = hook.Connect([](int v) { return v * 10; });
        EXPECT_EQ(hook(1), 10);
    }
    EXPECT_EQ(hook(1), 2);

    Connection selfEnding;
    selfEnding = hook.Connect([&](int v) {
        selfEnding.Disconnect();
        return v - 1;
    });
    EXPECT_EQ(hook(5), 4);
    EXPECT_EQ(hook(5), 6);
}

} // namespace
} // namespace taviro
