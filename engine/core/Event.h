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
// - Connect adds a handler and returns a Connection that removes it again when the connection ends
//   (destroyed, Disconnect, or assigned over). A connection outliving its event does nothing when it ends.
//   Copies of a connection start empty (a cloned component holds none of its original's subscriptions).

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
std::uint64_t NextHandlerId();

/// A callable a Handler<Args...> can wrap: invocable with Args, and not a Handler itself (copying a handler
/// keeps its identity instead of wrapping it in a new one).
template <class F, class HandlerType, class... Args>
concept HandlerCallable = std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, HandlerType>;
} // namespace Detail

template <class... Args> class Handler {
public:
    Handler() = default;
    template <Detail::HandlerCallable<Handler, Args...> F>
    Handler(F function)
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

namespace Detail {
/// What a Connection knows of its event: owned by the event, so a connection sees when the event is gone.
struct EventLink {
    void* event;
    void (*remove)(void* event, std::uint64_t handlerId);
};
} // namespace Detail

/// One subscription that ends itself: removes its handler from its event when it is destroyed,
/// disconnected or assigned over. Moves hand the subscription on; copies start empty.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) noexcept {}
    Connection& operator=(const Connection& other) {
        if (this != &other)
            Disconnect();
        return *this;
    }
    Connection(Connection&& other) noexcept : link(std::move(other.link)), handlerId(other.handlerId) {
        other.handlerId = 0;
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            link = std::move(other.link);
            handlerId = std::exchange(other.handlerId, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    /// Removes the handler from its event, if both are still there; the connection is then empty.
    void Disconnect() noexcept {
        if (auto event = link.lock())
            event->remove(event->event, handlerId);
        link.reset();
        handlerId = 0;
    }
    /// Whether the event is still there and this connection has not ended (the handler may have been
    /// removed from the event by other means).
    bool Connected() const { return handlerId != 0 && !link.expired(); }

private:
    template <class...> friend class Event;
    Connection(std::weak_ptr<Detail::EventLink> eventLink, std::uint64_t id)
        : link(std::move(eventLink)), handlerId(id) {}
    std::weak_ptr<Detail::EventLink> link;
    std::uint64_t handlerId = 0;
};

/// The connections one owner keeps: they all end when the set is cleared or destroyed.
class Connections {
public:
    Connections() = default;
    Connections(const Connections&) noexcept {}
    Connections& operator=(const Connections&) = delete;
    Connections& operator+=(Connection connection) {
        if (connection.Connected())
            connections.push_back(std::move(connection));
        return *this;
    }
    /// Ends every connection, the latest first.
    void Clear() noexcept {
        while (!connections.empty())
            connections.pop_back();
    }
    bool Empty() const { return connections.empty(); }
    ~Connections() { Clear(); }

private:
    std::vector<Connection> connections;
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
    /// Adds `handler` (as Add does) and returns the connection that removes it when it ends. A handler that
    /// is empty or already in the list gives an empty connection: it was not this call that added it.
    [[nodiscard]] Connection Connect(const HandlerType& handler) {
        if (!handler || Contains(handler))
            return {};
        Add(handler);
        if (!link)
            link = std::make_shared<Detail::EventLink>(Detail::EventLink{this, &Event::RemoveById});
        return Connection(link, handler.Id());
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
    static void RemoveById(void* event, std::uint64_t handlerId) {
        auto& self = *static_cast<Event*>(event);
        for (auto& entry : self.entries)
            if (entry.live && entry.handler.Id() == handlerId) {
                entry.live = false;
                ++self.removedCount;
            }
        self.Compact();
    }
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
    // Made at the first Connect; its connections see it expire with the event.
    std::shared_ptr<Detail::EventLink> link;
};

} // namespace Engine
