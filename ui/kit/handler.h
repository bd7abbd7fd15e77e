#pragma once
#include <type_traits>

namespace kit {

template <typename Signature>
class Callback;
template <auto Function, typename Context>
struct Binding;

// What an event calls: a function and the object it was bound to. Made only
// by Bind, which lets the build fail where the function does not take that
// object and the event's arguments; the object's type is known to Bind and
// to the call it makes, and to nothing in between.
template <typename Result, typename... Args>
class Callback<Result(Args...)> {
 public:
  Callback() = default;

  explicit operator bool() const { return call_ != nullptr; }
  // Unset, it calls nothing and answers Result's zero (a hook: not handled).
  Result operator()(Args... args) const { return call_ ? call_(context_, args...) : Result(); }

  friend bool operator==(const Callback& a, const Callback& b) {
    return a.call_ == b.call_ && a.context_ == b.context_;
  }

 private:
  template <auto, typename>
  friend struct Binding;
  using Call = Result (*)(void* context, Args...);
  Callback(Call call, void* context) : call_(call), context_(context) {}

  Call call_ = nullptr;
  void* context_ = nullptr;
};

// An event with no answer: Handler<const RECT&> calls a function taking the
// bound object and then a const RECT&.
template <typename... Args>
using Handler = Callback<void(Args...)>;

template <auto Function, typename Context, typename Result, typename... Args>
constexpr bool CanBind() {
  if constexpr (std::is_void_v<Context>) {
    return std::is_invocable_r_v<Result, decltype(Function), Args...>;
  } else {
    return std::is_invocable_r_v<Result, decltype(Function), Context&, Args...>;
  }
}

// Becomes whichever Callback it is assigned to that Function can serve.
template <auto Function, typename Context>
struct Binding {
  Context* context;

  template <typename Result, typename... Args,
            typename = std::enable_if_t<CanBind<Function, Context, Result, Args...>()>>
  operator Callback<Result(Args...)>() const {
    return Callback<Result(Args...)>(&Call<Result, Args...>,
                                     const_cast<void*>(static_cast<const void*>(context)));
  }

 private:
  template <typename Result, typename... Args>
  static Result Call(void* bound, Args... args) {
    if constexpr (std::is_void_v<Context>) {
      return Function(args...);
    } else {
      return Function(*static_cast<Context*>(bound), args...);
    }
  }
};

// Function called with `context` first, then the event's arguments:
//   form.onShow = kit::Bind<&OnShown>(mainWindow);  // void OnShown(MainWindow&)
// `context` must outlive the event it is bound to.
template <auto Function, typename Context>
Binding<Function, Context> Bind(Context& context) {
  return Binding<Function, Context>{&context};
}

// Function called with the event's arguments alone.
template <auto Function>
Binding<Function, void> Bind() {
  return Binding<Function, void>{nullptr};
}

}  // namespace kit
