#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine
{

// The process-wide state of one run: the screen, input, mixer, random source, device clock and services, paths,
// the log's switches and sinks, each in a slot made on first use. The running Application owns the services;
// what is set before it starts (a seed, a data folder, a log file) goes into the services it takes over, and
// everything goes with it when it ends, so the next application starts clean. The static facades (Input::,
// Screen::, Random::, AudioMixer::Shared(), ...) read and write the current services.
class Services
{
public:
    static constexpr std::size_t MAX_SLOTS = 64;

    Services() = default;
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The state of type T of these services, default-made on first use. Any thread may ask; slots are made
    // under a lock and never move.
    template <typename T>
    T& Get()
    {
        const std::size_t index = IndexOf<T>();
        if (Holder* held = _slots[index].load(std::memory_order_acquire))
            return static_cast<HolderOf<T>*>(held)->value;
        return static_cast<HolderOf<T>&>(Make(index, &MakeHolder<T>)).value;
    }

    // The services of the running application; before one starts, or between two, the ones the next takes.
    static Services& Current();

    // Application's side: takes the waiting services (made fresh when none wait) and makes them current; gives
    // them back at the end, when the current ones become those of the application started before, if any.
    static std::unique_ptr<Services> Begin();
    static void End(Services& ending, Services* previous);

private:
    struct Holder
    {
        virtual ~Holder() = default;
    };
    template <typename T>
    struct HolderOf : Holder
    {
        T value{};
    };
    using Factory = std::unique_ptr<Holder> (*)();
    template <typename T>
    static std::unique_ptr<Holder> MakeHolder()
    {
        return std::make_unique<HolderOf<T>>();
    }

    template <typename T>
    static std::size_t IndexOf()
    {
        static const std::size_t index = NextIndex();
        return index;
    }
    static std::size_t NextIndex();
    Holder& Make(std::size_t index, Factory make);

    std::array<std::atomic<Holder*>, MAX_SLOTS> _slots{};
    std::vector<std::unique_ptr<Holder>> _made; // in the order made; deleted last first
    std::mutex _mutex;
};

} // namespace engine
