// The plane point of the whole program: two doubles, x then y, in world
// millimetres with the y axis pointing up. Also used as a plain 2-D vector.
#pragma once

struct TPos2D {
    double x = 0.0;
    double y = 0.0;

    constexpr TPos2D() = default;
    constexpr TPos2D(double px, double py) : x(px), y(py) {}
};

constexpr TPos2D operator+(const TPos2D& a, const TPos2D& b)
{
    return {a.x + b.x, a.y + b.y};
}

constexpr TPos2D operator-(const TPos2D& a, const TPos2D& b)
{
    return {a.x - b.x, a.y - b.y};
}
