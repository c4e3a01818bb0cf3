#pragma once

#include "platform/base/KalmoError.h"

#include <optional>

// The failure that a call raises, or none: lets a test look at number, description and source.
//   const auto e = FailureOf([&] { zgn.ConnectDB(file, {}); });
template <class F> std::optional<KalmoError> FailureOf(F f)
{
    try {
        f();
    } catch (const KalmoError& e) {
        return e;
    }
    return std::nullopt;
}
