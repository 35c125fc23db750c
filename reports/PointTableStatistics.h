#pragma once
// Simple statistics over a point table, all on the offset values Y' = Y - YOffset. An element of the
// table that is not a CPunkt raises CException.

class CPunkttabelle;

int PointCount(const CPunkttabelle& table);
// X and Y' of point i.
double PointX(const CPunkttabelle& table, int index);
double OffsetY(const CPunkttabelle& table, int index);
// The mean of Y'; 0 without points.
double MeanValue(const CPunkttabelle& table);
// The mean of Y' over the min(index, window) points up to index; Y'(index) when that is below 1.
double MovingAverage(const CPunkttabelle& table, int index, int window);
// The least-squares line of Y' on X into the table's Intercept and Slope; slope 1 when X does not vary.
void ComputeRegression(CPunkttabelle& table);

// The chart's square root: 0 for a negative or undefined argument instead of a math error.
double ChartSqrt(double value);
