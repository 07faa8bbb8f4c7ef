#pragma once
// Event<Args...> and Handler<Args...>: multicast callback lists with handler identity.
//
// - A Handler wraps a callable and carries an identity. Copies of a handler share its identity, so a
//   component keeps the handler it subscribed (…Handle) and later removes exactly that one. Every
//   construction makes a new identity, Bind included: Remove(Handler::Bind(this, &T::F)) removes nothing.
// - Adding a handler that is already in the list does nothing; removing one that is not there does nothing.
// - Raise calls the handlers in the order they were added, synchronously. A handler may add or remove
//   handlers while the event is being raised: handlers added during a raise are first called by the next
//   raise; a handler removed during a raise is not called later in it. Each handler is called at most once.
// - Raising an event without handlers does nothing. Raising does not allocate.
// - Copying an event gives an empty event (a cloned component starts with no subscribers).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
std::uint64_t NextHandlerId();
}

template <class... Args> class Handler {
public:
    Handler() = default;
    template <class F>
    requires std::is_invocable_v<F&, Args...> &&(!std::is_same_v<std::decay_t<F>, Handler>)Handler(F function)
        : callable(std::make_shared<const std::function<void(Args...)>>(std::move(function))),
          id(Detail::NextHandlerId()) {}

    /// Binds a member function of an instance: handler = Handler::Bind(this, &Type::Method). Each call makes
    /// a handler of its own identity, so keep the one you add (…Handle) to remove it later.
    template <class C, class M> static Handler Bind(C* instance, M method) {
        return Handler(
            [instance, method](Args... args) { (instance->*method)(std::forward<Args>(args)...); });
    }

    void operator()(Args... args) const { (*callable)(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(callable); }
    std::uint64_t Id() const { return id; }
    bool operator==(const Handler& other) const { return id != 0 && id == other.id; }

private:
    // Shared so that copying a handler (as Raise does) never allocates.
    std::shared_ptr<const std::function<void(Args...)>> callable;
    std::uint64_t id = 0;
};

template <class... Args> class Event {
public:
    using HandlerType = Handler<Args...>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() = default;

    void Add(const HandlerType& handler) {
        if (!handler || Contains(handler))
            return;
        entries.push_back({handler, true});
    }
    void Remove(const HandlerType& handler) {
        for (auto& entry : entries)
            if (entry.live && entry.handler == handler) {
                entry.live = false;
                ++removedCount;
            }
        Compact();
    }
    bool Contains(const HandlerType& handler) const {
        for (const auto& entry : entries)
            if (entry.live && entry.handler == handler)
                return true;
        return false;
    }
    bool HasHandlers() const { return entries.size() > removedCount; }
    std::size_t HandlerCount() const { return entries.size() - removedCount; }
    /// The live handlers, in call order (a copy).
    std::vector<HandlerType> Handlers() const {
        std::vector<HandlerType> result;
        for (const auto& entry : entries)
            if (entry.live)
                result.push_back(entry.handler);
        return result;
    }
    void Clear() {
        for (auto& entry : entries)
            if (entry.live) {
                entry.live = false;
                ++removedCount;
            }
        Compact();
    }

    void Raise(Args... args) {
        const std::size_t count = entries.size();
        ++raiseDepth;
        struct DepthGuard {
            Event& event;
            ~DepthGuard() {
                --event.raiseDepth;
                event.Compact();
            }
        } guard{*this};
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries[i].live)
                continue;
            // Copy: the handler may remove itself and the list may grow while it runs.
            const HandlerType handler = entries[i].handler;
            handler(args...);
        }
    }

private:
    struct Entry {
        HandlerType handler;
        bool live;
    };
    void Compact() {
        if (raiseDepth > 0 || removedCount == 0)
            return;
        std::erase_if(entries, [](const Entry& entry) { return !entry.live; });
        removedCount = 0;
    }

    std::vector<Entry> entries;
    std::size_t removedCount = 0;
    int raiseDepth = 0;
};

} // namespace Engine
