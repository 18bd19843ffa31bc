#pragma once

#include <QStringView>

// The flags that the race's flag state names.
enum class TRFlag { Green, Red, Yellow, Finish, Undefined };

// The flag whose name equals FlagStatus by CompareText ("green", "red",
// "yellow", "finish"); Undefined for any other text, the empty one included.
TRFlag FlagOf(QStringView FlagStatus);
