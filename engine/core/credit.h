// engine/core/credit.h — the engine's credit amount: an exact, unbounded signed integer (GMP).
// Owns the one text form credits are read from and written to (plain signed decimal).
// Relies on GMP's C++ interface only.
#pragma once
#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Credit = mpz_class;

// Reads plain signed decimal text: an optional leading '-' then one or more ASCII digits,
// nothing else (no blanks, no '+', no grouping). Leading zeros are allowed. Anything else,
// the empty text included, gives nullopt.
std::optional<Credit> ParseCredit(std::string_view text);

// The plain decimal text of an amount, with a leading '-' for negatives; ParseCredit reads it back.
// The text of the long amount last read or written is kept, so writing back or showing a huge
// balance that was just read costs no second conversion.
std::string ToDecimal(const Credit& amount);

} // namespace engine
