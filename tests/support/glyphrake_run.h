// Runs the built glyphrake and spells out what it prints on a failure.
#pragma once

#include <string>
#include <vector>

#include "tests/support/run_tool.h"

inline const std::string kGlyphrake = GLYPHRAKE_PATH;

inline std::string GlyphrakeBanner()
{
    static const std::string builtOn = BuiltOnLine(kGlyphrake);
    return "\n"
           "Glyphrake, the font sheet converter, by the LCD firmware tools team\n"
           "Copyright (C) 2026 the LCD firmware tools team. Free for any firmware build.\n" +
           builtOn +
           "\n"
           "usage: Glyphrake raw_image_file [[mono|proportional] [[vleading] hleading]]\n"
           "\n"
           "   if mono/pro is not specified, proportional is assumed\n"
           "\n";
}

// Everything a failure before any output prints, with its exit status.
inline std::string GlyphrakeFailure(const std::string &message)
{
    return GlyphrakeBanner() + "ERROR: " + message + "\n\n";
}

inline ToolRun Glyphrake(const std::vector<std::string> &args)
{
    return RunTool(kGlyphrake, args);
}
