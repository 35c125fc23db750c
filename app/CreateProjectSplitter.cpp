/*
 * Builds the two panes of a project window in two stages: first the views and their splitter,
 * then, when the context carries a tree document, their binding to it. A missing document is no
 * failure, as the window then stays unbound.
 */
#include "app/CreateProjectSplitter.h"

#include "app/CProjectTree.h"
#include "app/ProjectTreeWidth.h"
#include "projects/CProjekt.h"
#include "projects/CProjekt_Dialog.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CMySplitterWnd.h"
#include "tree/CTreeDocument.h"

namespace {

constexpr int kFormWidth = 300;

} // namespace

bool CreateProjectSplitter(CMDIChildProjectTreeWithFormular* frame, CProjectTree** treeView,
                           CCreateContext* context)
{
    if (!frame)
        return false;
    auto* tree = new CProjectTree;
    auto* form = new CProjekt_Dialog;
    frame->OnCreateClient(tree, form);
    CMySplitterWnd* splitter = frame->GetSplitter();
    // Without a splitter both views are deleted here, and the caller's treeView pointer stays
    // unwritten.
    if (!splitter) {
        delete tree;
        delete form;
        return false;
    }
    splitter->setSizes({GetProcessProjectTreeWidth(), kFormWidth});
    tree->SetSplitter(splitter);
    if (treeView)
        *treeView = tree;
    // A null context, a null document and a document of another type all end up as null here.
    auto* document = context ? dynamic_cast<CTreeDocument*>(context->m_pCurrentDoc) : nullptr;
    if (!document)
        return true;
    tree->SetDocument(document);
    document->AddView(form);
    // With a root that is no CProjekt the form is a view of the document but gets no entry.
    if (auto* project = dynamic_cast<CProjekt*>(document->GetRootEntry())) {
        form->SetProjekt(project);
        form->SetCurrentEntry(project);
    }
    return true;
}
