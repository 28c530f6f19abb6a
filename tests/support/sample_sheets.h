// Small sheets that several tests convert, drawn as text art.
#pragma once

#include <string>
#include <vector>

// 15 x 11, one band: the space (its extent pixel sets digit width 5 and
// baseline 7), "!" and '"'. Valid in both modes.
inline const std::vector<std::string> kTinyArt = {
    "+++++++++++++++", "+.....+.#.+#.#+", "+.....+.#.+#.#+", "+.....+.#.+...+",
    "+.....+.#.+...+", "+.....+.#.+...+", "+.....+...+...+", "+....:+.#.+...+",
    "+.....+...+...+", "+.....+...+...+", "+++++++++++++++",
};

// 12 x 13, two bands: space, "!" and an empty '"', then "#" (wider than the
// space, so refused in mono mode) and "$".
inline const std::vector<std::string> kTwoBandArt = {
    "++++++++++++", "+...+.#.+..+", "+...+.#.+..+", "+...+...+..+", "+..:+.#.+..+",
    "+...+...+..+", "++++++++++++", "+.###.+....+", "+..#.:+##..+", "+.###.+.#..+",
    "+..#..+##..+", "+.###.+....+", "++++++++++++",
};

// 12 x 11, two bands of cells of different widths, all four pixel codes.
inline const std::vector<std::string> kFourCodeArt = {
    "++++++++++++", "+...+.#.+..+", "+...+.#.+..+", "+...+...+..+", "+..:+.#.+..+", "+...+...+..+",
    "++++++++++++", "+.###.+....+", "+..#.:+##..+", "+.###.+.#..+", "++++++++++++",
};
