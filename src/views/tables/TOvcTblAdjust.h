#pragma once

// Where a cell's content sits in the cell, numbered as layouts count it.
enum class TOvcTblAdjust {
    otaDefault = 0,
    otaTopLeft = 1,
    otaTopCenter = 2,
    otaTopRight = 3,
    otaCenterLeft = 4,
    otaCenter = 5,
    otaCenterRight = 6,
    otaBottomLeft = 7,
    otaBottomCenter = 8,
    otaBottomRight = 9,
};
