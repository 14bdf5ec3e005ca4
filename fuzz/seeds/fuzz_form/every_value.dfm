object Form1: TForm1
  Left = -20
  Width = $12C
  Height = 200
  Caption = 'It''s' + ' ' +
    #77'ine'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -15
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  DesignSize = (
    292
    166)
  PixelsPerInch = 96
  TextHeight = 13
  object Memo1: TMemo
    Anchors = [akRight, akBottom]
    TabOrder = 2
  end
  object StringGrid1: TStringGrid
    ColCount = 3
    FixedCols = 1
    ColWidths = (10 20)
    BiDiMode = bdLeftToRight
    ParentBiDiMode = False
  end
  object btnAPI: TButton
    Caption = '&Go'
    OnClick = btnAPIClick
  end
  object OpenFileDlg: TOpenDialog
    FileName = 'mbr.bin'
    Filter = 'Images|*.img;*.bin|*.BIN'
    Left = 216
    Top = 8
  end
end
