// SPDX-License-Identifier: Apache-2.0
// The numbers and names the help states, from the public header: help text writes "{NAME}" (or
// "{NAME:x}" for hex) where it states a constant of display_pp.h, and "{EXAMPLE_DEVICE}" for the
// built-in example device's folder; every help, usage and man page text goes through
// with_facts() before it is shown.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_HELP_FACTS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_HELP_FACTS_H_

#include <string>

namespace dpp::tool {

// `text` with every "{NAME}" of a known constant replaced by its value; anything else is kept,
// and the tool's docs check fails on a "{NAME}" left in the man page.
std::string with_facts(const std::string& text);

// The sweep's columns as its help lists them (sweep.cpp).
std::string sweep_column_list();

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_HELP_FACTS_H_
