-- Help database of the help program: the topic titles, the frequent
-- questions and the texts of both. A text belongs to the topic or question
-- whose wording equals its ID; a topic and a question of the same wording
-- share one text. Every column is text.
CREATE TABLE topico (
  a1 TEXT COLLATE NOCASE
);
CREATE TABLE faq (
  a1 TEXT COLLATE NOCASE
);
CREATE TABLE conteudo (
  ID TEXT COLLATE NOCASE,
  a1 TEXT COLLATE NOCASE
);

INSERT INTO topico (a1) VALUES
  ('Como usar a ajuda'),
  ('Tela principal e menus'),
  ('Senhas dos módulos'),
  ('Dados da empresa'),
  ('Cadastro de clientes'),
  ('Listas de opções'),
  ('Cadastro de motoristas'),
  ('Cadastro de veículos'),
  ('Conhecimento de frete'),
  ('Busca de conhecimentos'),
  ('Faturamento do conhecimento'),
  ('Relatórios e impressão'),
  ('Pasta do programa e cópia dos dados');

INSERT INTO faq (a1) VALUES
  ('Por que uma opção do menu aparece desabilitada?'),
  ('Esqueci a senha principal. O que faço?'),
  ('Como corrijo um cliente já gravado?'),
  ('Como imprimo um conhecimento já emitido?');

INSERT INTO conteudo (ID, a1) VALUES
('Como usar a ajuda',
'Digite o tópico desejado na caixa acima (as primeiras letras bastam: o tópico é completado pela lista) e tecle Enter ou clique na lupa. O texto do tópico aparece aqui.

Também é possível digitar uma pergunta frequente exatamente como foi cadastrada.

F12 abre o cadastro de tópicos, onde se incluem, alteram e excluem tópicos; pelo menu Faq do cadastro abre-se o cadastro de perguntas frequentes. Tópicos incluídos aparecem na lista na próxima vez que a ajuda for aberta.

Esc fecha a ajuda.'),
('Tela principal e menus',
'A tela principal mostra o nome da empresa e dá acesso a todos os módulos.

F1 Cadastros: motoristas, clientes, veículos e fornecedores.
F2 Documentação: conhecimento, carta frete, ordem de carregamento, romaneio, manutenção e frota.
F3 Financeiro: caixa, contas a pagar, contas a receber, duplicata e recibo.
F4 Operacional: dados da empresa, backup, senhas e agenda.

Os mesmos módulos estão no menu do alto da tela. Em cada submenu, escolha a opção e clique em AVANÇAR. O ícone de interrogação abre esta ajuda.'),
('Senhas dos módulos',
'Cada módulo pode ter uma senha própria. Em F4 Operacional, 04-Senhas, digite a senha principal e defina a senha de cada módulo. Deixar o campo de um módulo em branco libera o módulo sem senha.

Numa instalação nova todos os módulos abrem sem senha. Ao abrir um módulo protegido o programa pede a senha; uma senha errada mostra "Acesso não autorizado.".

As senhas são gravadas de forma protegida: a tela de senhas não mostra as senhas gravadas, apenas indica que existe uma.'),
('Dados da empresa',
'Em F4 Operacional, 01-Cadastro da Empresa, informe nome, telefone, endereço, cidade, e-mail, CEP e CNPJ da empresa e clique em Confirma e Volta.

Esses dados saem impressos nos documentos (conhecimento e relatórios) e o nome aparece na tela principal.'),
('Cadastro de clientes',
'Em F1 Cadastros, 02-Clientes.

Para incluir: clique em Novo, preencha os campos (Nome/Razão Social e Classificação são obrigatórios) e clique em Grava.

Para consultar: digite o nome, o CPF, o CNPJ, a inscrição estadual ou o telefone; se o cliente já estiver cadastrado o programa pergunta se deseja consultar os dados dele. Pesquisa abre a busca de clientes.

Para excluir: consulte o cliente e clique em Exclui.

CPF e CNPJ são conferidos; um número inválido é recusado. Relatórios imprime as listas de clientes.'),
('Listas de opções',
'Classificação, tipo/região e vendedor/atendente do cadastro de clientes são escolhidos de listas. O botão ao lado de cada lista abre o seu cadastro, onde se incluem e excluem os itens.

Nas caixas de lista basta digitar as primeiras letras: o item é completado automaticamente. Enter passa para o campo seguinte.'),
('Cadastro de motoristas',
'Em F1 Cadastros, 01-Motoristas.

Preencha os dados cadastrais (o nome é obrigatório; o CPF é conferido), as placas do cavalo e da carreta e, na segunda página, as observações. Grava guarda o motorista; Primeiro, Anterior, Próximo e Último percorrem o cadastro; Exclui apaga o motorista consultado.

O motorista e as placas são escolhidos depois no conhecimento.'),
('Cadastro de veículos',
'Em F1 Cadastros, 03-Veículos. Cada veículo é identificado pela placa. Informe proprietário, RENAVAM, chassi, ano e cor e clique em Grava.

A placa pode ser digitada com ou sem hífen e em letras maiúsculas ou minúsculas: o veículo é encontrado do mesmo jeito.'),
('Conhecimento de frete',
'Em F2 Documentação, 01-Conhecimento.

1. Escolha remetente e destinatário (o botão <Busca ao lado do CNPJ procura o cliente), o motorista e o veículo.
2. Informe mercadoria, peso e valores. Ao sair dos campos de valor o programa calcula o total do frete e o ICMS.
3. Clique em Grava: o conhecimento é gravado com o próximo número e a situação EMITIDA.
4. O programa pergunta "Deseja lançar no financeiro?": Sim abre o faturamento.
5. Imprime imprime o conhecimento.

Os valores usam vírgula decimal (1.500,00). As situações são EMITIDA, EM CURSO, FECHADO e CANCELADO.'),
('Busca de conhecimentos',
'No conhecimento, a página Pesquisa lista os conhecimentos de um período: informe a DATA INICIAL e a DATA FINAL, escolha a posição (EMITIDA, FECHADO, CANCELADO) e clique em < CARREGA. A lista pode ser ordenada por número, remetente ou nota fiscal, e > RELATÓRIO imprime a Relação de Conhecimentos.

Os botões Anterior e Próximo percorrem os conhecimentos pela ordem do número. Para abrir um conhecimento, digite o seu número e saia do campo.'),
('Faturamento do conhecimento',
'Depois de gravar um conhecimento, responda Sim a "Deseja lançar no financeiro?".

Escolha onde lançar: CAIXA (entrada no livro caixa) ou CONTAS (contas a receber). Informe o número de parcelas, os dias entre elas e o item do plano de contas; o programa divide o total em parcelas cuja soma é sempre igual ao total.

F1 confirma o lançamento; F2 fecha sem lançar.'),
('Relatórios e impressão',
'Os relatórios perguntam "Deseja visualizar a impressão?": Sim mostra a visualização na tela, Não manda direto para a impressora.

Seleciona escolhe a impressora, que fica valendo para as próximas impressões.

Se a impressora não responder aparece "Operação não realizada. Verifique a impressora.".'),
('Pasta do programa e cópia dos dados',
'Todos os dados ficam na pasta do programa, um arquivo .Mdb por cadastro; a ajuda guarda os seus textos em ajuda.mdb. Para copiar os dados, copie a pasta inteira com o programa fechado.

Nas opções de suporte da tela principal o programa mostra em que pasta está instalado e abre o arquivo de dicas de operação (ajuda.txt).

Ao instalar uma nova versão, os arquivos de dados existentes não são substituídos.'),
('Por que uma opção do menu aparece desabilitada?',
'As opções desabilitadas são módulos que ainda não fazem parte desta versão do programa. Elas serão liberadas nas próximas versões.'),
('Esqueci a senha principal. O que faço?',
'A senha principal de uma instalação nova está indicada nas instruções de instalação (README). Se ela foi trocada e esquecida, procure o suporte: as senhas são gravadas de forma protegida e não podem ser lidas nos arquivos.'),
('Como corrijo um cliente já gravado?',
'Consulte o cliente (pelo nome, CPF ou CNPJ), altere os campos e clique em Grava. Se você digitar outro nome sobre um cliente consultado, o programa pergunta "Deseja alterar o cadastro atual?": Sim corrige o cliente consultado, Não inclui um cliente novo com o que foi digitado.'),
('Como imprimo um conhecimento já emitido?',
'Abra o conhecimento (digite o número ou use a busca) e clique em Imprime.');
