#pragma once
// Casts between the host's object interfaces that remember, per dynamic type, where a cast lands. A
// kind's interfaces sit in deep multiple inheritance, where every dynamic cast walks the hierarchy
// comparing type names; a large board casts millions of objects one by one. Within one dynamic type,
// from one starting subobject, a cast always moves the pointer by the same amount (no interface is
// inherited virtually), so only the first cast of each type walks the hierarchy.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

// What dynamic_cast<To*>(object) gives.
template <class To, class From>
To* RememberedCast(From* object)
{
    static_assert(std::is_polymorphic_v<From> && !std::is_const_v<From> && !std::is_const_v<To>);
    if (!object)
        return nullptr;
    struct Known {
        const std::type_info* Type;
        std::ptrdiff_t Start;  // where the object's pointer lies in the whole object
        std::ptrdiff_t Land;   // where the cast lands in it, when it lands
        bool Lands;
    };
    // A type seen through another copy of its type information takes one more entry, never a wrong one.
    thread_local std::vector<Known> known;
    auto* whole = static_cast<char*>(dynamic_cast<void*>(object));
    const std::type_info* type = &typeid(*object);
    const std::ptrdiff_t from = reinterpret_cast<char*>(object) - whole;
    for (const Known& k : known)
        if (k.Type == type && k.Start == from)
            return k.Lands ? reinterpret_cast<To*>(whole + k.Land) : nullptr;
    To* cast = dynamic_cast<To*>(object);
    known.push_back(Known{type, from, cast ? reinterpret_cast<char*>(cast) - whole : 0, cast != nullptr});
    return cast;
}

// What std::dynamic_pointer_cast<To>(object) gives.
template <class To, class From>
std::shared_ptr<To> RememberedPointerCast(const std::shared_ptr<From>& object)
{
    To* cast = RememberedCast<To>(object.get());
    return cast ? std::shared_ptr<To>(object, cast) : nullptr;
}
