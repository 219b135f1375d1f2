// Texts as a message shows them: cut to a length, and with control characters made visible.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The first characters of a UTF-8 text, then "…" when more follow; a character is never split.
std::string cut_text(std::string_view text, size_t characters);

// The text with each control character (C0, DEL and C1) shown as '?', line ends and tabs kept.
std::string visible_text(std::string_view text);
