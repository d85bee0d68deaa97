// What the process holds, from /proc/self: resident memory and open files.
#pragma once

struct ProcessFigures {
    long residentKb = 0;
    int openFiles = 0;
};

ProcessFigures CurrentProcessFigures();
