#pragma once

namespace nuvel {

class ArticleList;
class SetN;

// Saves or launches the selected articles as the sections of one file, in an order that the user
// arranges.
void RunSaveAttachmentDlg(ArticleList& list, const SetN& selection);

}  // namespace nuvel
