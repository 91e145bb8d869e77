// Fills in a TypeInfo from a type's static Reflect function:
//     static void Reflect(engine::TypeBuilder<Splash>& t) {
//         t.Field("startDelay", &Splash::startDelay);
//         t.Method("LoadLevel", &Splash::LoadLevel);
//     }
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/reflection/argument_traits.h"
#include "engine/reflection/field_traits.h"
#include "engine/reflection/ref_traits.h"

namespace engine {

namespace detail {

// Field and method functions take a Component* for component types (so that a field of a base
// type works on every derived component) and the struct itself for plain types.
template <class T>
T* Self(void* instance) {
    // The void* was made from a Component*, so it must go back to exactly that type before the
    // downcast. Casting straight to T* would skip any address adjustment between the base and T.
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(static_cast<Component*>(instance));
    } else {
        return static_cast<T*>(instance);
    }
}
template <class T>
const T* Self(const void* instance) {
    // The const_cast only lets both versions share one body; the result is const again on return.
    return Self<T>(const_cast<void*>(instance));
}

// Fills in what depends on the value's type alone. Field and Property add the three accessors
// afterwards.
template <class T>
FieldInfo MakeField(std::string name, const TypeInfo* owner) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldTraits<T>::TypeName();
    f.owner = owner;
    return f;
}

// Left undefined on purpose of matching: only member functions with no parameter or one have a
// specialization below, so registering any other kind fails to compile.
template <class M>
struct MethodSignature;
template <class R, class C>
struct MethodSignature<R (C::*)()> {
    using Class = C;
    static constexpr bool kHasParameter = false;
};
// Parameter drops const and the reference, so a method taking const std::string& looks up
// ArgumentTraits<std::string>.
template <class R, class C, class A>
struct MethodSignature<R (C::*)(A)> {
    using Class = C;
    using Parameter = std::remove_cvref_t<A>;
    static constexpr bool kHasParameter = true;
};
// A const method has the same shape as a plain one, so it inherits that description.
template <class R, class C>
struct MethodSignature<R (C::*)() const> : MethodSignature<R (C::*)()> {};
template <class R, class C, class A>
struct MethodSignature<R (C::*)(A) const> : MethodSignature<R (C::*)(A)> {};

}  // namespace detail

// Collects the fields and methods of T into a TypeInfo it refers to but does not own. Each entry
// keeps that TypeInfo's address as its owner, so it must stay in place for as long as the entries
// are used. The calls return the builder and can be chained.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& type) : type_(type) {}

    TypeInfo& Type() { return type_; }

    // A data member, of any type with FieldTraits.
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        // C may be a base of T: &Derived::x has the base's member pointer type when x is declared
        // there.
        static_assert(std::is_base_of_v<C, T>, "the member must belong to this type");
        FieldInfo f = detail::MakeField<V>(std::move(name), &type_);
        // The accessors capture only the member pointer and get the object on each call, so one
        // FieldInfo serves every instance.
        f.getText = [member](const void* instance) {
            return FieldTraits<V>::ToText(detail::Self<T>(instance)->*member);
        };
        // Hands FromText the address of the live member, so no setter or other hook runs on a
        // change; use Property where one must.
        f.setText = [member](void* instance, std::string_view text, const ReferenceResolver* refs,
                             std::string* error) {
            return FieldTraits<V>::FromText(text, &(detail::Self<T>(instance)->*member), refs,
                                            error);
        };
        f.setJson = [member](void* instance, const nlohmann::json& value,
                             const ReferenceResolver* refs, FieldError* error) {
            return FieldTraits<V>::FromJson(value, &(detail::Self<T>(instance)->*member), refs,
                                            error);
        };
        Replace(type_.fields, std::move(f));
        return *this;
    }

    // A value reached through a getter and a setter, such as a component's "enabled".
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<decltype((std::declval<const T&>().*getter)())>;
        // V comes from calling the getter on a const T, so a getter that is not const does not
        // compile here.
        FieldInfo f = detail::MakeField<V>(std::move(name), &type_);
        f.getText = [getter](const void* instance) {
            return FieldTraits<V>::ToText((detail::Self<T>(instance)->*getter)());
        };
        // Parses into a copy of the current value and calls the setter only on success, so refused
        // text never reaches the object. setJson below keeps the same rule.
        f.setText = [getter, setter](void* instance, std::string_view text,
                                     const ReferenceResolver* refs, std::string* error) {
            T* self = detail::Self<T>(instance);
            V value = (self->*getter)();
            if (!FieldTraits<V>::FromText(text, &value, refs, error)) return false;
            (self->*setter)(std::move(value));
            return true;
        };
        f.setJson = [getter, setter](void* instance, const nlohmann::json& json,
                                     const ReferenceResolver* refs, FieldError* error) {
            T* self = detail::Self<T>(instance);
            V value = (self->*getter)();
            if (!FieldTraits<V>::FromJson(json, &value, refs, error)) return false;
            (self->*setter)(std::move(value));
            return true;
        };
        Replace(type_.fields, std::move(f));
        return *this;
    }

    // A public operation taking nothing or one argument (see Argument); a result is ignored.
    template <class M>
    TypeBuilder& Method(std::string name, M method) {
        using Sig = detail::MethodSignature<M>;
        static_assert(std::is_base_of_v<typename Sig::Class, T>,
                      "the operation must belong to this type");
        MethodInfo m;
        m.name = std::move(name);
        m.owner = &type_;
        if constexpr (Sig::kHasParameter) {
            using A = typename Sig::Parameter;
            // Kind and type are recorded so that a caller can tell which Argument to build before
            // it calls invoke.
            m.parameter = ArgumentTraits<A>::Kind();
            m.parameterType = ArgumentTraits<A>::Type();
            m.invoke = [method](void* instance, const Argument& argument) {
                (detail::Self<T>(instance)->*method)(ArgumentTraits<A>::From(argument));
            };
        } else {
            // The argument is ignored, but it keeps one invoke signature for both shapes of
            // method.
            m.invoke = [method](void* instance, const Argument&) {
                (detail::Self<T>(instance)->*method)();
            };
        }
        Replace(type_.methods, std::move(m));
        return *this;
    }

  private:
    // Registering twice (tests, several registration functions) replaces instead of doubling.
    template <class Info>
    static void Replace(std::vector<Info>& list, Info info) {
        // Names are the key, not members: Light registers one member as both "type" and
        // "lightType", and both stay. A replaced entry keeps its place in the list.
        for (Info& existing : list) {
            if (existing.name == info.name) {
                existing = std::move(info);
                return;
            }
        }
        list.push_back(std::move(info));
    }

    TypeInfo& type_;
};

}  // namespace engine
