#pragma once

// The private request the VST2 entry's dispatcher guard sends through
// effVendorSpecific just before the host closes the editor: the processor
// then ends the modal state of its editor's open panels. The framework only
// deletes an editor at once when nothing is modal; otherwise it keeps the
// editor alive, attached to the window the host is about to destroy, until
// the host opens it again. Plain numbers so that both sides can include it.
namespace EditorCloseRequest
{
constexpr int index = 0x4c747a34; // 'Ltz4'
constexpr long value = 0x436c4564; // 'ClEd'
} // namespace EditorCloseRequest
