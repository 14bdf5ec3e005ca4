object Form1: TForm1
  Left = -20
  Width = $12C
  Height = 200
  Caption = 'It''s' + ' ' +
    #77'ine'
  Font.Style = [fsBold, fsItalic]
  Font.Color = 255
  BiDiMode = bdRightToLeft
  DesignSize = (
    292
    166)
  object Memo1: TMemo
    Anchors = [akRight, akBottom]
    Lines.Strings = (
      'first'
      '')
    WordWrap = False
    ParentFont = True
  end
  object StringGrid1: TStringGrid
    ColCount = 3
    RowCount = 7
    FixedCols = 1
    ColWidths = (10 20)
    DefaultRowHeight = 18
    Visible = False
  end
  object btnAPI: TButton
    Caption = '&Go'
    OnClick = btnAPIClick
    Enabled = False
  end
  object OpenFileDlg: TOpenDialog
    Filter = 'Images|*.img;*.bin|*.BIN'
    InitialDir = '/tmp'
    Title = 'Pick'
  end
end
