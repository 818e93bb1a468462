#pragma once

// The magnetic lasso's selection in the shape store: what the tool stores of its outlines, and
// what it shows of a stored selection. The store holds one lasso shape for the selection.

#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::VovudEro::LassoStore
{
using Outline = PhotoCore::LassoInfoDetails::Lasso;

// The selection to store: a copy of the stored lasso shape, or a new one when none is stored,
// holding the outlines, the active outline (-1: none) and its active point; hidden when it has
// no outline. Throws std::runtime_error when the stored shape is not a lasso.
boost::intrusive_ptr<PhotoCore::LassoInfo> SelectionToStore(const std::vector<PhotoCore::ShapeInfo>& stored,
                                                            std::vector<Outline> outlines, int activeOutline,
                                                            int activePoint);

// Whether the selection is to be written: there is one stored already (it changes or empties)
// or the new one has outlines.
bool WorthStoring(const std::vector<PhotoCore::ShapeInfo>& stored, const PhotoCore::LassoInfo& selection);

// The stored selection as the tool shows it again: the first stored lasso shape, or a hidden
// empty one when none is stored.
PhotoCore::ShapeInfo ShownSelection(const std::vector<PhotoCore::ShapeInfo>& stored);

// The lasso of a store event's shape when it is the magnetic lasso's selection (the background
// eraser's lasso); null for any other shape.
const PhotoCore::LassoInfo* SelectionOf(const PhotoCore::ShapeInfo& shape);

// The outline a stored selection makes active among `count`: its stored index, or the last one
// for an index outside the list (-1, another program's file).
int ActiveOutline(int storedIndex, int count);
}
