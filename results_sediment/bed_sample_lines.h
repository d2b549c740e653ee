#pragma once
// The bed-sample lines of a bed-property file: per sample of the parameter record its
// number, its porosity and its size-class fractions, each value followed by a TAB.
#include <string>

class CFFOrva2d_parameters;

// The first `sampleCount` samples (no more than the record holds) with `sizeClassCount`
// fractions each; a sample without size classes is written wholly of the first class.
void AppendBedSampleLines(std::string& out, const CFFOrva2d_parameters& record, int sizeClassCount, int sampleCount);
