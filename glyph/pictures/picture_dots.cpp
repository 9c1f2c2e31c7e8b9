#include "glyph/pictures/picture_dots.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace drelvo {
namespace {

/// Levels of ink, 0 to 255, of a picture `width` x `height`, row after row.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float& At(int x, int y) {
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    float At(int x, int y) const {
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

Ink InkOf(const PictureFile& picture, bool invert) {
    Ink ink{picture.width, picture.height, std::vector<float>(picture.lightness.size())};
    for (std::size_t n = 0; n < ink.values.size(); ++n) {
        const float lightness = picture.lightness[n];
        const float shown = invert ? lightness : 255.0f - lightness;
        ink.values[n] = shown * static_cast<float>(picture.opacity[n]) / 255.0f;
    }
    return ink;
}

/// Turned clockwise by quarter turns, then mirrored and flipped.
Ink Turned(Ink ink, const PictureRule& rule) {
    const int turns = ((rule.quarterTurns % 4) + 4) % 4;
    if (turns == 0 && !rule.mirrored && !rule.flipped) return ink;
    const bool sideways = turns % 2 == 1;
    Ink turned{sideways ? ink.height : ink.width, sideways ? ink.width : ink.height,
               std::vector<float>(ink.values.size())};
    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
            const int tx = rule.mirrored ? turned.width - 1 - x : x;
            const int ty = rule.flipped ? turned.height - 1 - y : y;
            // Where the dot (tx, ty) of the turned picture was before the turn.
            int sx = tx, sy = ty;
            switch (turns) {
                case 1:
                    sx = ty, sy = ink.height - 1 - tx;
                    break;
                case 2:
                    sx = ink.width - 1 - tx, sy = ink.height - 1 - ty;
                    break;
                case 3:
                    sx = ink.width - 1 - ty, sy = tx;
                    break;
                default:
                    break;
            }
            turned.At(x, y) = ink.At(sx, sy);
        }
    }
    return turned;
}

/// `from` values along a line resampled to `to`, each new value the mean of the old ones it
/// covers, in parts where it covers them in part: a box filter, which keeps thin lines of a
/// shrunk logo as grey rather than dropping them, and repeats dots when enlarging.
struct Weights {
    std::vector<int> first;                 ///< the first old value of each new one
    std::vector<std::vector<float>> parts;  ///< the share of each old value from `first` on
};
Weights WeightsOf(int from, int to) {
    Weights weights;
    const double scale = static_cast<double>(from) / to;
    for (int n = 0; n < to; ++n) {
        const double start = n * scale;
        const double end = (n + 1) * scale;
        const int first = static_cast<int>(std::floor(start));
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        std::vector<float> parts;
        for (int k = first; k <= last; ++k) {
            const double covered = std::min(end, k + 1.0) - std::max(start, static_cast<double>(k));
            parts.push_back(static_cast<float>(covered / (end - start)));
        }
        weights.first.push_back(first);
        weights.parts.push_back(std::move(parts));
    }
    return weights;
}

Ink Scaled(Ink ink, CellSize size) {
    if (size.width == ink.width && size.height == ink.height) return ink;
    const Weights across = WeightsOf(ink.width, size.width);
    const Weights down = WeightsOf(ink.height, size.height);
    Ink wide{size.width, ink.height,
             std::vector<float>(static_cast<std::size_t>(size.width) *
                                static_cast<std::size_t>(ink.height))};
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            float sum = 0;
            const auto& parts = across.parts[static_cast<std::size_t>(x)];
            for (std::size_t k = 0; k < parts.size(); ++k) {
                sum += parts[k] *
                       ink.At(across.first[static_cast<std::size_t>(x)] + static_cast<int>(k), y);
            }
            wide.At(x, y) = sum;
        }
    }
    Ink scaled{size.width, size.height,
               std::vector<float>(static_cast<std::size_t>(size.width) *
                                  static_cast<std::size_t>(size.height))};
    for (int y = 0; y < size.height; ++y) {
        const auto& parts = down.parts[static_cast<std::size_t>(y)];
        for (int x = 0; x < size.width; ++x) {
            float sum = 0;
            for (std::size_t k = 0; k < parts.size(); ++k) {
                sum += parts[k] *
                       wide.At(x, down.first[static_cast<std::size_t>(y)] + static_cast<int>(k));
            }
            scaled.At(x, y) = sum;
        }
    }
    return scaled;
}

/// The 8x8 Bayer matrix, 0 to 63.
constexpr std::array<std::array<int, 8>, 8> kBayer = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

}  // namespace

CellSize ScaledSize(int width, int height, const PictureRule& rule) {
    if (!rule.size) return {width, height};
    if (rule.stretch) return *rule.size;
    // As large as fits, keeping the aspect: the side that fits first decides.
    const double scale = std::min(static_cast<double>(rule.size->width) / width,
                                  static_cast<double>(rule.size->height) / height);
    return {std::clamp(static_cast<int>(std::lround(width * scale)), 1, rule.size->width),
            std::clamp(static_cast<int>(std::lround(height * scale)), 1, rule.size->height)};
}

Coverage PictureDots(const PictureFile& picture, const PictureRule& rule) {
    // A black and white picture as large as it is, as a display's logo mostly is: each dot
    // alone, in whole numbers.
    const bool asItIs =
        ((rule.quarterTurns % 4) + 4) % 4 == 0 && !rule.mirrored && !rule.flipped &&
        ScaledSize(picture.width, picture.height, rule) == CellSize{picture.width, picture.height};
    if (asItIs && rule.bitsPerDot == 1 && rule.dithering == Dithering::Threshold) {
        Coverage dots(picture.width, picture.height);
        for (int y = 0, n = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x, ++n) {
                const unsigned lightness = picture.lightness[static_cast<std::size_t>(n)];
                const unsigned shown = rule.invert ? lightness : 255 - lightness;
                // The float path's ink, shown * opacity / 255, from the threshold on.
                const unsigned inkTimes255 = shown * picture.opacity[static_cast<std::size_t>(n)];
                dots.Set(x, y,
                         inkTimes255 >= static_cast<unsigned>(rule.threshold) * 255 ? 255 : 0);
            }
        }
        return dots;
    }
    Ink ink = Turned(InkOf(picture, rule.invert), rule);
    const CellSize size = ScaledSize(ink.width, ink.height, rule);
    ink = Scaled(std::move(ink), size);
    const int most = (1 << rule.bitsPerDot) - 1;
    const float step = 255.0f / static_cast<float>(most);
    // The level nearest `value`, and that level spread over 0 to 255.
    const auto nearest = [&](float value) {
        const float level = std::clamp(std::round(value / step), 0.0f, static_cast<float>(most));
        return level;
    };
    Coverage dots(ink.width, ink.height);
    // Each level spread over 0 to 255, worked out once.
    std::array<std::uint8_t, 256> spreadLevel{};
    for (int level = 0; level <= most; ++level) {
        spreadLevel[static_cast<std::size_t>(level)] =
            static_cast<std::uint8_t>(level * 255 / most);
    }
    const auto put = [&](int x, int y, float level) {
        dots.Set(x, y, spreadLevel[static_cast<std::size_t>(level)]);
    };
    switch (rule.dithering) {
        case Dithering::Threshold:
            for (int y = 0; y < ink.height; ++y) {
                for (int x = 0; x < ink.width; ++x) {
                    const float value = ink.At(x, y);
                    put(x, y,
                        most == 1 ? (value >= static_cast<float>(rule.threshold) ? 1.0f : 0.0f)
                                  : nearest(value));
                }
            }
            break;
        case Dithering::Ordered:
            for (int y = 0; y < ink.height; ++y) {
                for (int x = 0; x < ink.width; ++x) {
                    const float offset =
                        (static_cast<float>(kBayer[static_cast<std::size_t>(y % 8)]
                                                  [static_cast<std::size_t>(x % 8)]) +
                         0.5f) /
                            64.0f -
                        0.5f;
                    put(x, y, nearest(ink.At(x, y) + offset * step));
                }
            }
            break;
        case Dithering::FloydSteinberg:
        case Dithering::Atkinson: {
            const bool atkinson = rule.dithering == Dithering::Atkinson;
            for (int y = 0; y < ink.height; ++y) {
                // Floyd and Steinberg's along each row in turn, there and back, which keeps
                // the error from drifting one way; Atkinson's left to right, as his was.
                const bool back = !atkinson && y % 2 == 1;
                for (int n = 0; n < ink.width; ++n) {
                    const int x = back ? ink.width - 1 - n : n;
                    const int ahead = back ? -1 : 1;
                    const float value = ink.At(x, y);
                    const float level = nearest(value);
                    put(x, y, level);
                    const float error = value - level * step;
                    const auto spread = [&](int dx, int dy, float share) {
                        const int tx = x + dx;
                        const int ty = y + dy;
                        if (tx >= 0 && tx < ink.width && ty < ink.height) {
                            ink.At(tx, ty) += error * share;
                        }
                    };
                    if (atkinson) {
                        for (const auto& [dx, dy] :
                             {std::pair{1, 0}, std::pair{2, 0}, std::pair{-1, 1}, std::pair{0, 1},
                              std::pair{1, 1}, std::pair{0, 2}}) {
                            spread(dx, dy, 1.0f / 8);
                        }
                    } else {
                        spread(ahead, 0, 7.0f / 16);
                        spread(-ahead, 1, 3.0f / 16);
                        spread(0, 1, 5.0f / 16);
                        spread(ahead, 1, 1.0f / 16);
                    }
                }
            }
            break;
        }
    }
    return dots;
}

}  // namespace drelvo
