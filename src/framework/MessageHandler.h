#pragma once
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "framework/Message.h"

// A message under an id whose handler expects another payload class: a fault of its sender.
[[noreturn]] void ThrowWrongPayload(const Message& msg);

// The payload class a handler expects, checked as the message is handed over.
template <class T>
T& PayloadOf(Message* msg) {
    // The exact class is the common case and cheaper to confirm than a cast across the hierarchy.
    if (typeid(*msg) == typeid(T)) return static_cast<T&>(*msg);
    if (auto* payload = dynamic_cast<T*>(msg)) return *payload;
    ThrowWrongPayload(*msg);
}

// A bus handler: an operation on an object (or a free function), stored without allocating. Two
// handlers are equal when they invoke the same operation on the same object, which is how a second
// registration finds the record of the first; how a handler was built does not matter.
//
//   MessageHandler::Of<&Page::OnCoin>(this)   the method is fixed at compile time: one call per dispatch;
//                                             it takes the bare message or its payload class
//                                             (`void OnCoin(const SetValueOfPlayerData&)`)
//   MessageHandler(this, &Page::OnCoin)       a bare-message method kept as a value
//   MessageHandler(&OnCoin)                   a free function
class MessageHandler {
  public:
    MessageHandler() = default;

    template <class C, class M>
    requires std::is_base_of_v<M, C> MessageHandler(C* obj, void (M::*method)(Message*))
        : obj_(static_cast<M*>(obj)), invoke_(&InvokeMember<M>), member_(true) {
        static_assert(sizeof(method) <= sizeof(op_), "member function pointer too large");
        std::memcpy(op_, &method, sizeof(method));
    }

    explicit MessageHandler(void (*fn)(Message*)) : invoke_(&InvokeFree) {
        static_assert(sizeof(fn) <= sizeof(op_));
        std::memcpy(op_, &fn, sizeof(fn));
    }

    template <auto Method, class C>
    static MessageHandler Of(C* obj) {
        using M = typename MethodClass<decltype(Method)>::type;
        static_assert(std::is_base_of_v<M, C>, "the handler is not a method of the object");
        MessageHandler h;
        h.obj_ = static_cast<M*>(obj);
        h.member_ = true;
        constexpr auto method = Method;
        static_assert(sizeof(method) <= sizeof(op_), "member function pointer too large");
        std::memcpy(h.op_, &method, sizeof(method));
        h.invoke_ = &InvokeFixed<Method>;
        return h;
    }

    void operator()(Message* msg) const { invoke_(obj_, op_, msg); }
    explicit operator bool() const { return invoke_ != nullptr; }

    friend bool operator==(const MessageHandler& a, const MessageHandler& b) {
        return a.obj_ == b.obj_ && a.member_ == b.member_ &&
               (a.invoke_ == nullptr) == (b.invoke_ == nullptr) &&
               std::memcmp(a.op_, b.op_, sizeof(op_)) == 0;
    }

  private:
    using Invoke = void (*)(void* obj, const unsigned char* op, Message* msg);

    template <class T>
    struct MethodClass;
    template <class M>
    struct MethodClass<void (M::*)(Message*)> {
        using type = M;
        using payload = void;
    };
    template <class M, class T>
    struct MethodClass<void (M::*)(T&)> {
        static_assert(std::is_base_of_v<Message, std::remove_const_t<T>>, "a payload is a message class");
        using type = M;
        using payload = std::remove_const_t<T>;
    };

    template <class M>
    static void InvokeMember(void* obj, const unsigned char* op, Message* msg) {
        void (M::*method)(Message*);
        std::memcpy(&method, op, sizeof(method));
        (static_cast<M*>(obj)->*method)(msg);
    }
    template <auto Method>
    static void InvokeFixed(void* obj, const unsigned char*, Message* msg) {
        using M = typename MethodClass<decltype(Method)>::type;
        using T = typename MethodClass<decltype(Method)>::payload;
        if constexpr (std::is_void_v<T>)
            (static_cast<M*>(obj)->*Method)(msg);
        else
            (static_cast<M*>(obj)->*Method)(PayloadOf<T>(msg));
    }
    static void InvokeFree(void*, const unsigned char* op, Message* msg) {
        void (*fn)(Message*);
        std::memcpy(&fn, op, sizeof(fn));
        fn(msg);
    }

    void* obj_ = nullptr;  // the object as the method's own class
    Invoke invoke_ = nullptr;
    bool member_ = false;
    alignas(void*) unsigned char op_[2 * sizeof(void*)] = {};
};
