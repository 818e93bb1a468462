#pragma once

// Plane pointers and row strides (bytes) of a planar YUV image with and without an alpha plane.
// The structures are passed by constant reference; the planes they point to may be written.
struct YUVA
{
    unsigned char* y;
    unsigned char* u;
    unsigned char* v;
    unsigned char* a;
    unsigned int yStride;
    unsigned int uStride;
    unsigned int vStride;
    unsigned int aStride;
};

struct YUV
{
    unsigned char* y;
    unsigned char* u;
    unsigned char* v;
    unsigned int yStride;
    unsigned int uStride;
    unsigned int vStride;
};
