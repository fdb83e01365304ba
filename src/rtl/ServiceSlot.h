#pragma once
// A process-wide slot for one platform service (the dialog responder, the OS services, the host
// client, ...). The program installs every service once at start; tests install their own for a
// scope. Code that needs a service and finds the slot empty gets an error naming the service, never a
// silent stand-in, so a missing installation shows at once.
#include <string>
#include <type_traits>
#include <utility>

#include "rtl/Exception.h"

namespace rtl {

// `Held` is what the slot keeps: a std::shared_ptr to an interface, or a std::function factory.
// Anything that tests true when set will do.
template <class Held>
class ServiceSlot {
public:
    using HeldType = Held;

    explicit ServiceSlot(const char* serviceName) : name_(serviceName) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    // What is installed; empty when nothing is.
    const Held& Get() const { return held_; }

    // What is installed; raises rtl::Exception naming the service when nothing is.
    const Held& Required() const
    {
        if (!held_)
            throw Exception("No " + std::string(name_) + " is installed in this program");
        return held_;
    }

    bool Installed() const { return static_cast<bool>(held_); }

    // Installs `held` (an empty value uninstalls) and returns what it replaces.
    Held Install(Held held) { return std::exchange(held_, std::move(held)); }

    const char* Name() const { return name_; }

private:
    const char* name_;
    Held held_{};
};

// Installs a service for the length of a scope, then puts back what was there.
template <class Held>
class ScopedService {
public:
    ScopedService(ServiceSlot<Held>& slot, Held held) : slot_(slot), previous_(slot.Install(std::move(held))) {}
    ~ScopedService() { slot_.Install(std::move(previous_)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    ServiceSlot<Held>& slot_;
    Held previous_;
};

// The scoped guard of one service's slot, named once beside the slot:
//   using ScopedOsServices = rtl::ScopedServiceOf<OsServicesSlot>;
template <auto& SlotAccessor>
class ScopedServiceOf : public ScopedService<typename std::remove_cvref_t<decltype(SlotAccessor())>::HeldType> {
public:
    using Held = typename std::remove_cvref_t<decltype(SlotAccessor())>::HeldType;
    explicit ScopedServiceOf(Held held) : ScopedService<Held>(SlotAccessor(), std::move(held)) {}
};

}  // namespace rtl
