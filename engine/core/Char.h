/*
 * Classifies and folds single characters by plain range tests. Bytes outside ASCII fall in none of
 * the ranges, so folding leaves the bytes of multi-byte UTF-8 characters as they are.
 */
#pragma once

// ASCII-only character helpers: case folding never depends on the C locale.
struct FChar
{
    static constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
    static constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
    static constexpr bool IsAlpha(char c) { return IsUpper(c) || IsLower(c); }
    static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static constexpr bool IsWhitespace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    // Shifts by the distance between the two alphabets: 'Q' is 81 - 65 + 97 = 113, 'q'. The
    // arithmetic is done in int, hence the cast back.
    static constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
    static constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
};
