// A class whose statics are functions and constants.
#pragma once

#include <QString>

class Shape {
public:
    static QString Name();
    static constexpr int Sides = 4;
    Shape& operator=(const Shape&) = default;
    bool operator==(const Shape&) const = default;

private:
    int sides_ = Sides;
};

/* A block comment that looks like code:
int hidden = 0;
*/
