#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

namespace wirasta {

// The id of a record the demo plans for a day: the same parts give the same
// id on every run, so a day rolled forward twice stores its records once, and
// the demo can tell its own records from those people made.
std::string demo_record_id(std::initializer_list<std::string_view> parts);

// A random source fixed by `parts` (a name and a date, say): the demo's day
// comes out the same whenever it is made.
std::mt19937 demo_random(std::initializer_list<std::string_view> parts);

}  // namespace wirasta
