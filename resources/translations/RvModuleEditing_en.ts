<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<!-- English wording of the editing module where its source text is only a key. -->
<context>
    <name>EditorWindowMenu</name>
    <message>
        <source>ActionDeleteProject</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ActionFitVideoToPlayer</source>
        <translation>Fit Video to Player</translation>
    </message>
    <message>
        <source>ActionRedo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>ActionRemoveInterval</source>
        <translation>Remove Selected Part</translation>
    </message>
    <message>
        <source>ActionSaveCurrentFrame</source>
        <translation>Save Current Frame</translation>
    </message>
    <message>
        <source>ActionSaveAs</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>ActionShowInFolder</source>
        <translation>Show in Folder</translation>
    </message>
    <message>
        <source>ActionSplitInterval</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>ActionUndo</source>
        <translation>Undo</translation>
    </message>
</context>
</TS>
