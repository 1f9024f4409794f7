#pragma once
// Runs a callable when the scope ends, also when it is left by an exception: locks and
// table states that a rule takes are given back on every path.

namespace common {

template <class F>
struct Finally {
    F f;
    ~Finally() { f(); }
};
template <class F>
Finally(F) -> Finally<F>;

}  // namespace common
